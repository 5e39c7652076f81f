#pragma once

#include "processor/VectorUnit.h"

#include <array>
#include <cmath>
#include <utility>

/** A sine oscillator without a sine per sample: sin((n + 4) w) = 2 cos(4 w) sin(n w) − sin((n − 4) w).
    One multiplication and one subtraction per sample, in double precision, where the rounding
    drift stays far below a float's resolution for minutes of one note. */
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
            older[(size_t) lane] = -sines[lanes - lane];
            recent[(size_t) lane] = sines[lane];
        }

        twiceCosStride = 2.0 * re; // re is cos(4 w) now
        used = 0;
    }

    /** Advances by numSamples, adding each sample's sine times level times its gain into out.
        The sines go straight from the recurrence into the sum, without being stored. */
    void addTo (float* __restrict out, const float* __restrict gains, float level, int numSamples) noexcept
    {
        int i = 0;

        for (; used < lanes && i < numSamples; ++used, ++i)
            out[i] += (float) recent[(size_t) used] * level * gains[i];

        if (i == numSamples)
            return;

        i = addGroups (out, gains, level, i, numSamples);

        // A last group made in full: the sines not yet asked for wait for the next call.
        if (i < numSamples)
        {
            step();

            for (used = 0; i < numSamples; ++used, ++i)
                out[i] += (float) recent[(size_t) used] * level * gains[i];
        }
    }

private:
    static constexpr int lanes = 4;

    /** Adds the whole groups of four from sample i, returning where they stop. */
    int addGroups (float* __restrict out, const float* __restrict gains, float level, int i, int numSamples) noexcept
    {
#if ZORBANEL_SSE2
        // Spelt out, as the compiler keeps neither the doubles in registers nor the floats in
        // one vector: two doubles per register, four floats per sum.
        const auto c = _mm_set1_pd (twiceCosStride);
        const auto gain = _mm_set1_ps (level);
        auto before01 = _mm_loadu_pd (older.data()), before23 = _mm_loadu_pd (older.data() + 2);
        auto last01 = _mm_loadu_pd (recent.data()), last23 = _mm_loadu_pd (recent.data() + 2);

        const auto add = [&] (int at, __m128d sines01, __m128d sines23) {
            const auto sines = _mm_movelh_ps (_mm_cvtpd_ps (sines01), _mm_cvtpd_ps (sines23));
            const auto added = _mm_mul_ps (_mm_mul_ps (sines, gain), _mm_loadu_ps (gains + at));
            _mm_storeu_ps (out + at, _mm_add_ps (_mm_loadu_ps (out + at), added));
        };

        // Two groups a turn: each new group overwrites the older one, so no register is copied.
        for (; i + 2 * lanes <= numSamples; i += 2 * lanes)
        {
            before01 = _mm_sub_pd (_mm_mul_pd (c, last01), before01);
            before23 = _mm_sub_pd (_mm_mul_pd (c, last23), before23);
            add (i, before01, before23);

            last01 = _mm_sub_pd (_mm_mul_pd (c, before01), last01);
            last23 = _mm_sub_pd (_mm_mul_pd (c, before23), last23);
            add (i + lanes, last01, last23);
        }

        if (i + lanes <= numSamples)
        {
            before01 = _mm_sub_pd (_mm_mul_pd (c, last01), before01);
            before23 = _mm_sub_pd (_mm_mul_pd (c, last23), before23);
            add (i, before01, before23);
            std::swap (before01, last01);
            std::swap (before23, last23);
            i += lanes;
        }

        _mm_storeu_pd (older.data(), before01);
        _mm_storeu_pd (older.data() + 2, before23);
        _mm_storeu_pd (recent.data(), last01);
        _mm_storeu_pd (recent.data() + 2, last23);
#else
        for (; i + lanes <= numSamples; i += lanes)
        {
            step();

            for (size_t lane = 0; lane < lanes; ++lane)
                out[i + (int) lane] += (float) recent[lane] * level * gains[i + (int) lane];
        }
#endif
        return i;
    }

    /** Makes the next four sines from the eight before them. */
    void step() noexcept
    {
        for (size_t lane = 0; lane < lanes; ++lane)
        {
            const double next = twiceCosStride * recent[lane] - older[lane];
            older[lane] = recent[lane];
            recent[lane] = next;
        }
    }

    std::array<double, lanes> older {}, recent {}; ///< the eight sines up to the last one made
    int used = 0;                                  ///< how many of the recent four have been given
    double twiceCosStride = 2.0;
};
