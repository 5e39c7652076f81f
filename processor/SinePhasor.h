#pragma once

#include <cmath>

/** A sine oscillator that turns a unit complex number by a fixed angle every sample: four
    multiplications instead of a sine per sample. In double precision the rounding drift stays
    far below a float's resolution over a block; renormalise() pulls the length back to 1 and is
    meant to be called once per rendered block. */
class SinePhasor
{
public:
    /** Starts at phase 0, advancing the given fraction of a cycle per sample. */
    void start (double cyclesPerSample) noexcept
    {
        constexpr double twoPi = 6.283185307179586476925286766559;
        re = 1.0;
        im = 0.0;
        stepRe = std::cos (twoPi * cyclesPerSample);
        stepIm = std::sin (twoPi * cyclesPerSample);
    }

    /** The sine at the current phase; then advances one sample. */
    double next() noexcept
    {
        const double value = im;
        const double newRe = re * stepRe - im * stepIm;
        im = re * stepIm + im * stepRe;
        re = newRe;
        return value;
    }

    void renormalise() noexcept
    {
        // One Newton step towards length 1, exact enough for a length already within 1e-12 of it.
        const double scale = 1.5 - 0.5 * (re * re + im * im);
        re *= scale;
        im *= scale;
    }

private:
    double re = 1.0, im = 0.0, stepRe = 1.0, stepIm = 0.0;
};
