#pragma once

#include "processor/VectorUnit.h"

#include <algorithm>
#include <array>
#include <cmath>

/** The test tone's envelope: a linear rise to full level, a hold, and a linear fall to silence.

    Its arithmetic is the framework's ADSR step for step (the same float sums, the same rates
    computed in double), for a sustain level of 1, where the decay stage never runs. So a tone
    reaches full level and falls silent on exactly the samples it did with the framework's
    envelope, and the voices are freed, and stolen, at the same moments. Unlike the framework's,
    it renders its gains a stretch at a time, checking for the end of a stage only near it.
*/
class ToneEnvelope
{
public:
    /** Rates for the sample rate; called at every note start, as the framework's voice did. */
    void setRates (double sampleRate, float attackSeconds, float releaseSeconds) noexcept
    {
        rate = sampleRate;
        release = releaseSeconds;
        attackRate = (float) (1.0f / (attackSeconds * sampleRate));
    }

    /** Rises from wherever it is, so a note that takes over a fading voice starts from its level;
        a rate too small to rise (an unusable sample rate) starts at full level. */
    void noteOn() noexcept
    {
        if (attackRate > 0.0f)
        {
            stage = Stage::attack;
            slope = attackRate;
            uncheckedSteps = stepsSurelyWithin (1.0 - level, attackRate);
            return;
        }

        level = 1.0f;
        stage = Stage::hold;
        slope = 0.0f;
    }

    /** Falls from the current level to silence in the release time. */
    void noteOff() noexcept
    {
        // The framework's synthesiser releases a note's voices again when the same note starts:
        // a release from the level the last one started from sets what is set already. (Steps
        // too small to move the level leave fewer unchecked steps than a new count would:
        // the checks come sooner, the gains are the same.)
        if (stage == Stage::idle || (stage == Stage::release && level == releasedFrom))
            return;

        releasedFrom = level;
        releaseRate = (float) (level / (release * rate));
        stage = Stage::release;
        slope = -releaseRate;
        uncheckedSteps = stepsSurelyWithin (level, releaseRate);
    }

    void reset() noexcept
    {
        level = 0.0f;
        stage = Stage::idle;
        slope = 0.0f;
    }

    bool isActive() const noexcept { return stage != Stage::idle; }

    /** Steps numSamples times, writing each sample's gain, and stops on the sample where it
        falls silent. Returns the number of gains written. */
    int render (float* gains, int numSamples) noexcept
    {
        int i = 0;

        while (i < numSamples)
        {
            switch (stage)
            {
                case Stage::idle:
                    return i;

                case Stage::hold:
                    std::fill (gains + i, gains + numSamples, 1.0f);
                    return numSamples;

                case Stage::attack:
                    i = rise (gains, i, numSamples);
                    break;

                case Stage::release:
                    i = fall (gains, i, numSamples);
                    break;
            }
        }

        return i;
    }

    /** Steps four envelopes side by side, writing each one's gains, for as many of numSamples as
        none of them can reach the end of a stage in, and returns that number. Each lane keeps
        its own float sums, so the gains and levels are those render() would give. Each gains
        array needs room for three more gains past numSamples. */
    static int renderFour ([[maybe_unused]] const std::array<ToneEnvelope*, 4>& lanes,
                           [[maybe_unused]] const std::array<float*, 4>& gains,
                           [[maybe_unused]] int numSamples) noexcept
    {
#if ZORBANEL_SSE2
        int steps = numSamples;

        for (const auto* lane : lanes)
        {
            if (lane->stage == Stage::idle)
                return 0;

            if (lane->stage != Stage::hold)
                steps = std::min (steps, lane->uncheckedSteps);
        }

        // Four steps of the four lanes make a 4 x 4 square, turned so each lane's four gains
        // are stored in one go. A last square may be partly past the steps: its extra gains
        // land in the room after the stretch, where later steps write over them.
        auto value = _mm_setr_ps (lanes[0]->level, lanes[1]->level, lanes[2]->level, lanes[3]->level);
        const auto size = _mm_setr_ps (lanes[0]->slope, lanes[1]->slope, lanes[2]->slope, lanes[3]->slope);

        const auto stepSquare = [&] (int at) {
            auto first = value = _mm_add_ps (value, size);
            auto second = value = _mm_add_ps (value, size);
            auto third = value = _mm_add_ps (value, size);
            auto fourth = value = _mm_add_ps (value, size);
            _MM_TRANSPOSE4_PS (first, second, third, fourth);
            _mm_storeu_ps (gains[0] + at, first);
            _mm_storeu_ps (gains[1] + at, second);
            _mm_storeu_ps (gains[2] + at, third);
            _mm_storeu_ps (gains[3] + at, fourth);
        };

        int i = 0;

        for (; i + 4 <= steps; i += 4)
            stepSquare (i);

        if (i < steps)
        {
            const auto start = value;
            stepSquare (i);

            for (value = start; i < steps; ++i)
                value = _mm_add_ps (value, size);
        }

        alignas (16) float levels[4];
        _mm_store_ps (levels, value);

        for (size_t k = 0; k < 4; ++k)
        {
            lanes[k]->level = levels[k];
            lanes[k]->uncheckedSteps -= lanes[k]->stage == Stage::hold ? 0 : steps;
        }

        return steps;
#else
        return 0; // each voice steps on its own
#endif
    }

private:
    /** How many steps of the given size certainly stay short of the distance: each float sum
        below 1 rounds by at most 2^-25, so those steps need no check. */
    static int stepsSurelyWithin (double distance, float step) noexcept
    {
        const auto steps = std::floor (distance / ((double) step + 6.0e-8)) - 1.0;
        return steps > 0.0 ? (int) std::min (steps, 65536.0) : 0;
    }

    /** The steps that need no check, four at a time: the sum depends on the one before, so
        only the loop's own counting can be saved. */
    int stepUnchecked (float* gains, int i, int end, float& value, float step) noexcept
    {
        const int stop = std::min (end, i + uncheckedSteps);
        uncheckedSteps -= stop - i;

        for (; i + 4 <= stop; i += 4)
        {
            gains[i] = value += step;
            gains[i + 1] = value += step;
            gains[i + 2] = value += step;
            gains[i + 3] = value += step;
        }

        for (; i < stop; ++i)
            gains[i] = value += step;

        return i;
    }

    int rise (float* gains, int i, int end) noexcept
    {
        auto value = level; // a local, so writing the gains cannot alias it
        i = stepUnchecked (gains, i, end, value, attackRate);

        for (; i < end; ++i)
        {
            value += attackRate;

            if (value >= 1.0f)
            {
                level = gains[i] = 1.0f;
                stage = Stage::hold;
                slope = 0.0f;
                return i + 1;
            }

            gains[i] = value;
        }

        level = value;
        return i;
    }

    int fall (float* gains, int i, int end) noexcept
    {
        auto value = level;
        i = stepUnchecked (gains, i, end, value, -releaseRate);

        for (; i < end; ++i)
        {
            value -= releaseRate;

            if (value <= 0.0f)
            {
                reset();
                return i;
            }

            gains[i] = value;
        }

        level = value;
        return i;
    }

    enum class Stage
    {
        idle,
        attack,
        hold,
        release
    };

    Stage stage = Stage::idle;
    double rate = 44100.0;
    float release = 0.1f;
    float level = 0.0f, attackRate = 0.0f, releaseRate = 0.0f;
    float slope = 0.0f;        ///< the change each sample of the stage makes
    float releasedFrom = 0.0f; ///< the level the release started from
    int uncheckedSteps = 0;
};
