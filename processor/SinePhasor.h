#pragma once

#include <cmath>

/** A sine oscillator that turns a unit complex number by a fixed angle every sample: a few
    multiplications instead of a sine per sample. It renders four samples at once from four
    phases a sample apart, each turned by four steps, which the compiler keeps in vector
    registers. In double precision the rounding drift stays far below a float's resolution;
    each render pulls the length back to 1. */
class SinePhasor
{
public:
    /** Starts at phase 0, advancing the given fraction of a cycle per sample. */
    void start (double cyclesPerSample) noexcept
    {
        constexpr double twoPi = 6.283185307179586476925286766559;
        const double stepRe = std::cos (twoPi * cyclesPerSample), stepIm = std::sin (twoPi * cyclesPerSample);
        re = 1.0;
        im = 0.0;

        // The lanes' offsets are powers of the step; turning by one step more gives the stride.
        double powRe = 1.0, powIm = 0.0;

        for (int lane = 0; lane < lanes; ++lane)
        {
            powerRe[lane] = powRe;
            powerIm[lane] = powIm;
            const double nextRe = powRe * stepRe - powIm * stepIm;
            powIm = powRe * stepIm + powIm * stepRe;
            powRe = nextRe;
        }

        strideRe = powRe;
        strideIm = powIm;
    }

    /** Writes the sines of the next numSamples samples and advances by as many. */
    void render (float* sines, int numSamples) noexcept
    {
        double laneRe[lanes], laneIm[lanes];

        for (int lane = 0; lane < lanes; ++lane)
        {
            laneRe[lane] = re * powerRe[lane] - im * powerIm[lane];
            laneIm[lane] = re * powerIm[lane] + im * powerRe[lane];
        }

        int i = 0;

        for (; i + lanes <= numSamples; i += lanes)
        {
            for (int lane = 0; lane < lanes; ++lane)
                sines[i + lane] = (float) laneIm[lane];

            for (int lane = 0; lane < lanes; ++lane)
            {
                const double turnedRe = laneRe[lane] * strideRe - laneIm[lane] * strideIm;
                laneIm[lane] = laneRe[lane] * strideIm + laneIm[lane] * strideRe;
                laneRe[lane] = turnedRe;
            }
        }

        // The lanes now hold samples i to i + 3: the rest of the output, then the next phase.
        const int rest = numSamples - i;

        for (int lane = 0; lane < rest; ++lane)
            sines[i + lane] = (float) laneIm[lane];

        re = laneRe[rest];
        im = laneIm[rest];

        // One Newton step towards length 1, exact enough for a length already within 1e-12 of it.
        const double scale = 1.5 - 0.5 * (re * re + im * im);
        re *= scale;
        im *= scale;
    }

private:
    static constexpr int lanes = 4;

    double re = 1.0, im = 0.0;
    double powerRe[lanes] { 1.0, 1.0, 1.0, 1.0 }, powerIm[lanes] {};
    double strideRe = 1.0, strideIm = 0.0;
};
