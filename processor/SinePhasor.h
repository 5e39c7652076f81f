#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

/** A sine oscillator without a sine per sample: sin((n + 4) w) = 2 cos(4 w) sin(n w) − sin((n − 4) w).
    One multiplication and one subtraction per sample, in double precision, where the rounding
    drift stays far below a float's resolution for minutes of one note. */
class SinePhasor
{
public:
    /** The most samples one call of next() gives. */
    static constexpr int maxRun = 256;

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
            run[(size_t) lane] = -sines[lanes - lane];
            run[(size_t) (lanes + lane)] = sines[lane];
        }

        twiceCosStride = 2.0 * re; // re is cos(4 w) now
        consumed = 0;
    }

    /** Advances by numSamples, at most maxRun, and returns their sines: valid until the next call. */
    const double* next (int numSamples) noexcept
    {
        assert (numSamples >= 0 && numSamples <= maxRun);

        // The run starts with the eight samples before the first asked for and the four from it.
        std::copy_n (run.begin() + consumed, 2 * lanes, run.begin());

        // Each sample comes from the ones four and eight before it: a distance the compiler's
        // vector loop keeps apart.
        for (int k = 2 * lanes; k < numSamples + 2 * lanes; ++k)
            run[(size_t) k] = twiceCosStride * run[(size_t) (k - lanes)] - run[(size_t) (k - 2 * lanes)];

        consumed = numSamples;
        return run.data() + lanes;
    }

private:
    static constexpr int lanes = 4;

    std::array<double, 2 * lanes + maxRun> run {}; ///< from four samples before the last call's first
    int consumed = 0;
    double twiceCosStride = 2.0;
};
