// Four tone envelopes stepped side by side against each stepped on its own: lanes in every
// stage, stretches of every remainder of four, and lanes close enough to a stage's end that
// the shared steps must stop short. The gains, the levels and the sample each lane falls
// silent on must be the very same floats.

#include "processor/ToneEnvelope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int room = 3; // renderFour may write this far past a stretch

/** An envelope brought to a stage by a few steps of its own. */
ToneEnvelope envelopeAfter (std::initializer_list<int> stepsBetweenOnAndOff, bool released)
{
    ToneEnvelope envelope;
    envelope.setRates (sampleRate, 0.01f, 0.1f);
    std::vector<float> scratch (8192);
    bool on = true;

    for (const int steps : stepsBetweenOnAndOff)
    {
        if (on)
            envelope.noteOn();
        else
            envelope.noteOff();

        envelope.render (scratch.data(), steps);
        on = ! on;
    }

    if (released)
        envelope.noteOff();

    return envelope;
}

const std::vector<ToneEnvelope>& stages()
{
    static const std::vector<ToneEnvelope> all {
        envelopeAfter ({ 0 }, false),              // attack from silence
        envelopeAfter ({ 100 }, false),            // halfway up
        envelopeAfter ({ 600 }, false),            // holding
        envelopeAfter ({ 600 }, true),             // falling from full level
        envelopeAfter ({ 600, 4795 }, false),      // a few steps from silence
        envelopeAfter ({ 30, 2000 }, true),        // falling again, from a low level
        envelopeAfter ({ 30, 2000, 0 }, false),    // rising again, from a low level
        envelopeAfter ({ 477 }, false),            // a step or two from the top
        envelopeAfter ({ 600, 6000 }, false),      // silent again
    };
    return all;
}

TEST (ToneEnvelope, FourSideBySideStepAsEachAlone)
{
    const auto& pool = stages();
    constexpr int total = 6000, releaseAt = 300;
    int shortStops = 0;

    for (size_t a = 0; a < pool.size(); ++a)
    {
        for (const int stretch : { 1, 2, 3, 4, 5, 7, 8, 31, 128, 253, 256 })
        {
            // Four different lanes from the pool, the first one cycling through all of them.
            std::array<ToneEnvelope, 4> together, alone;
            for (size_t k = 0; k < 4; ++k)
                together[k] = alone[k] = pool[(a + k * 3) % pool.size()];

            std::array<std::vector<float>, 4> gainsTogether, gainsAlone;
            std::array<int, 4> writtenTogether {}, writtenAlone {};
            std::array<ToneEnvelope*, 4> lanes;

            for (size_t k = 0; k < 4; ++k)
            {
                gainsTogether[k].assign (total + room, -1.0f);
                gainsAlone[k].assign (total + room, -1.0f);
                lanes[k] = &together[k];
            }

            for (int position = 0; position < total; position += stretch)
            {
                const int numSamples = std::min (stretch, total - position);

                // Each lane's gains go on where its last stretch stopped, as a voice's do.
                std::array<float*, 4> gains;
                for (size_t k = 0; k < 4; ++k)
                    gains[k] = gainsTogether[k].data() + writtenTogether[k];

                const int shared = ToneEnvelope::renderFour (lanes, gains, numSamples);
                ASSERT_GE (shared, 0);
                ASSERT_LE (shared, numSamples);
                shortStops += shared < numSamples ? 1 : 0;

                for (size_t k = 0; k < 4; ++k)
                {
                    writtenTogether[k] += shared + together[k].render (gains[k] + shared, numSamples - shared);
                    writtenAlone[k] += alone[k].render (gainsAlone[k].data() + writtenAlone[k], numSamples);
                }

                if (position < releaseAt && position + numSamples >= releaseAt)
                    for (size_t k = 0; k < 4; ++k)
                    {
                        together[k].noteOff();
                        alone[k].noteOff();
                    }
            }

            for (size_t k = 0; k < 4; ++k)
            {
                SCOPED_TRACE (testing::Message() << "lane " << k << " of pool start " << a << ", stretches of " << stretch);
                ASSERT_EQ (writtenTogether[k], writtenAlone[k]) << "both fall silent on the same sample";
                EXPECT_EQ (0, std::memcmp (gainsTogether[k].data(), gainsAlone[k].data(), sizeof (float) * (size_t) writtenAlone[k]));
            }
        }
    }

    EXPECT_GT (shortStops, 0) << "some lanes were near a stage's end, so the shared steps stopped short";
}
TEST (ToneEnvelope, ASecondReleaseOnTheSameSampleChangesNothing)
{
    // The synthesiser releases a note's voices on its note-off and again when the note starts
    // anew on the same sample.
    for (const auto& start : stages())
    {
        ToneEnvelope once = start, twice = start;
        std::vector<float> gainsOnce (6000), gainsTwice (6000);

        once.noteOff();
        twice.noteOff();
        twice.noteOff();

        const int written = once.render (gainsOnce.data(), 6000);
        ASSERT_EQ (written, twice.render (gainsTwice.data(), 6000));
        EXPECT_EQ (gainsOnce, gainsTwice);
    }
}
} // namespace
