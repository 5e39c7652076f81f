#pragma once

/** The test tone's envelope: a linear rise to full level, a hold, and a linear fall to silence.

    Its arithmetic is the framework's ADSR step for step (the same float sums, the same rates
    computed in double), for a sustain level of 1, where the decay stage never runs. So a tone
    reaches full level and falls silent on exactly the samples it did with the framework's
    envelope, and the voices are freed, and stolen, at the same moments. Unlike the framework's,
    it says when it holds, so a voice can render a held stretch without stepping it.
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
            return;
        }

        level = 1.0f;
        stage = Stage::hold;
    }

    /** Falls from the current level to silence in the release time. */
    void noteOff() noexcept
    {
        if (stage == Stage::idle)
            return;

        releaseRate = (float) (level / (release * rate));
        stage = Stage::release;
    }

    void reset() noexcept
    {
        level = 0.0f;
        stage = Stage::idle;
    }

    bool isActive() const noexcept { return stage != Stage::idle; }

    /** At full level until the note is released: every sample's gain is 1. */
    bool isHolding() const noexcept { return stage == Stage::hold; }

    float getNextSample() noexcept
    {
        switch (stage)
        {
            case Stage::idle:
                return 0.0f;

            case Stage::attack:
                level += attackRate;

                if (level >= 1.0f)
                {
                    level = 1.0f;
                    stage = Stage::hold;
                }

                break;

            case Stage::hold:
                level = 1.0f;
                break;

            case Stage::release:
                level -= releaseRate;

                if (level <= 0.0f)
                    reset();

                break;
        }

        return level;
    }

private:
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
};
