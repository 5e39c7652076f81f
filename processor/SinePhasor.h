#pragma once

#include <algorithm>
#include <cmath>

/** A sine oscillator without a sine per sample: sin((n + 4) w) = 2 cos(4 w) sin(n w) − sin((n − 4) w).
    One multiplication and one subtraction per sample, and four samples apart the steps do not
    wait for each other, so the compiler takes them in vector registers. In double precision the rounding
    drift stays far below a float's resolution for hours of one note. */
class SinePhasor
{
public:
    /** Starts at phase 0, advancing the given fraction of a cycle per sample. */
    void start (double cyclesPerSample) noexcept
    {
        constexpr double twoPi = 6.283185307179586476925286766559;
        const double stepRe = std::cos (twoPi * cyclesPerSample), stepIm = std::sin (twoPi * cyclesPerSample);

        // Powers of the unit step give sin(k w) for k = 0 … 4 with one sine and cosine in all.
        double re = 1.0, im = 0.0, sines[lanes + 1] { 0.0 };

        for (int k = 1; k <= lanes; ++k)
        {
            const double nextRe = re * stepRe - im * stepIm;
            im = re * stepIm + im * stepRe;
            re = nextRe;
            sines[k] = im;
        }

        for (int lane = 0; lane < lanes; ++lane)
        {
            current[lane] = sines[lane];
            previous[lane] = -sines[lanes - lane];
        }

        twiceCosStride = 2.0 * re; // re is cos(4 w) now
    }

    /** Writes the sines of the next numSamples samples and advances by as many. */
    void render (float* sines, int numSamples) noexcept
    {
        for (int done = 0; done < numSamples; done += maxRun)
            renderRun (sines + done, std::min (maxRun, numSamples - done));
    }

private:
    static constexpr int lanes = 4, maxRun = 256;

    void renderRun (float* sines, int numSamples) noexcept
    {
        // The samples in a row from four before the first: each one four after the one it
        // comes from, a distance the compiler's vector loop keeps apart.
        double run[2 * lanes + maxRun];

        for (int lane = 0; lane < lanes; ++lane)
        {
            run[lane] = previous[lane];
            run[lanes + lane] = current[lane];
        }

        for (int k = 2 * lanes; k < numSamples + 2 * lanes; ++k)
            run[k] = twiceCosStride * run[k - lanes] - run[k - 2 * lanes];

        for (int i = 0; i < numSamples; ++i)
            sines[i] = (float) run[lanes + i];

        for (int lane = 0; lane < lanes; ++lane)
        {
            previous[lane] = run[numSamples + lane];
            current[lane] = run[numSamples + lanes + lane];
        }
    }

    double current[lanes] {};  ///< the sines of the next four samples
    double previous[lanes] {}; ///< the sines of the four samples before them
    double twiceCosStride = 2.0;
};
