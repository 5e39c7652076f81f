#include "processor/SineSynth.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using H = ProcessorHarness;

namespace
{
constexpr double rate = 48000.0;

/** The synthesiser on its own, rendering one long block after the given note. */
struct LoneSynth
{
    LoneSynth() { synth.setSampleRate (rate); }

    juce::AudioBuffer<float> render (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        synth.advanceVoices (buffer, 0, numSamples);
        synth.finishVoices (buffer);
        return buffer;
    }

    int activeVoices() const
    {
        int count = 0;

        for (int i = 0; i < ToneSynthesiser::maxVoices; ++i)
            count += synth.voice (i).isActive() ? 1 : 0;

        return count;
    }

    ToneSynthesiser synth;
};

int risingZeroCrossings (const float* samples, int from, int to)
{
    int crossings = 0;

    for (int i = from + 1; i < to; ++i)
        crossings += (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ? 1 : 0;

    return crossings;
}

float peak (const float* samples, int from, int to)
{
    float result = 0.0f;

    for (int i = from; i < to; ++i)
        result = std::max (result, std::abs (samples[i]));

    return result;
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (c, i)) || (buffer.getSample (c, i) != 0.0f && std::abs (buffer.getSample (c, i)) < 1.0e-30f))
                return false;

    return true;
}
} // namespace

TEST (TestTone, A440AtFullVelocityOnEveryChannel)
{
    LoneSynth s;
    s.synth.noteOn (69, 1.0f);
    const auto buffer = s.render ((int) rate);

    EXPECT_TRUE (allFinite (buffer));
    EXPECT_NEAR (risingZeroCrossings (buffer.getReadPointer (0), 0, (int) rate), 440, 1);
    EXPECT_NEAR (peak (buffer.getReadPointer (0), 1000, 2000), 0.3f, 1.0e-3f);

    for (int i = 0; i < buffer.getNumSamples(); i += 97)
        EXPECT_EQ (buffer.getSample (0, i), buffer.getSample (1, i));
}

TEST (TestTone, PitchAndLevelFollowNoteAndVelocity)
{
    LoneSynth s;
    s.synth.noteOn (60, 64.0f / 127.0f);
    const auto buffer = s.render ((int) rate);

    EXPECT_NEAR (risingZeroCrossings (buffer.getReadPointer (0), 0, (int) rate), 261.6, 1.0);
    EXPECT_NEAR (peak (buffer.getReadPointer (0), 2000, 4000), 0.3f * 64.0f / 127.0f, 1.0e-3f);
}

TEST (TestTone, TenMillisecondAttackAndTenthOfASecondRelease)
{
    LoneSynth s;
    s.synth.noteOn (69, 1.0f);
    const auto attack = s.render (960);
    const auto* samples = attack.getReadPointer (0);

    EXPECT_LT (peak (samples, 0, 120), 0.3f * 0.26f) << "a quarter of the way up after 2.5 ms";
    EXPECT_NEAR (peak (samples, 480, 960), 0.3f, 2.0e-3f) << "full level from 10 ms";

    s.synth.noteOff (69);
    const auto release = s.render (6000);
    const auto* tail = release.getReadPointer (0);
    EXPECT_GT (peak (tail, 0, 200), 0.25f);
    EXPECT_LT (peak (tail, 2300, 2500), 0.3f * 0.55f);
    EXPECT_EQ (peak (tail, 4810, 6000), 0.0f) << "silent after 0.1 s";
    EXPECT_EQ (s.activeVoices(), 0);
}

TEST (TestTone, NeverMoreThanSixteenVoices)
{
    LoneSynth s;

    for (int note = 40; note < 57; ++note)
        s.synth.noteOn (note, 0.5f);

    EXPECT_EQ (s.activeVoices(), 16);
}

TEST (TestTone, WalkedNotesSoundThroughTheProcessor)
{
    H h;
    h.processor.synthEnabled = true;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (69, 127) } });
    EXPECT_GT (peak (h.audio.getReadPointer (0), 0, 512), 0.2f) << "the tone starts with the block";

    h.run();
    EXPECT_NEAR (peak (h.audio.getReadPointer (0), 0, 512), 0.3f, 1.0e-3f);
    EXPECT_TRUE (allFinite (h.audio));
}

TEST (TestTone, OffLeavesTheBufferAsItWas)
{
    H h;
    h.processor.synthEnabled = false;
    h.processor.enableAllBuses();
    h.playHead.stop();

    juce::AudioBuffer<float> buffer (2, 512);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (c, i, 0.25f);

    juce::MidiBuffer midi;
    midi.addEvent (H::on (69, 127), 0);
    h.processor.processBlock (buffer, midi);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < 512; ++i)
            ASSERT_EQ (buffer.getSample (c, i), 0.25f);
}

TEST (TestTone, SwitchingOffAndOnDoesNotLeaveVoicesDroning)
{
    H h;
    h.processor.synthEnabled = true;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (69, 127) } });
    h.processor.synthEnabled = false;
    h.run ({ { 0, H::off (69) } });
    h.processor.synthEnabled = true;
    h.run();

    EXPECT_EQ (peak (h.audio.getReadPointer (0), 0, 512), 0.0f);
}

//==============================================================================
namespace
{
/** A note-on or note-off at an absolute sample time. */
struct TimedNote
{
    long time;
    int note;
    bool on;
};

/** The tone the processor plays for the given walk keys, split into blocks of the given size. */
std::vector<float> toneThroughProcessor (double sampleRate, int blockSize, const std::vector<TimedNote>& keys, long length)
{
    H h (sampleRate, blockSize);
    h.processor.synthEnabled = true;
    h.processor.overlapNotes = false;
    h.playHead.stop();
    std::vector<float> out;

    for (long start = 0; start < length; start += blockSize)
    {
        std::vector<H::In> events;

        for (const auto& k : keys)
            if (k.time >= start && k.time < start + blockSize)
                events.push_back ({ (int) (k.time - start), k.on ? H::on (k.note, 127) : H::off (k.note) });

        h.run (events);
        out.insert (out.end(), h.audio.getReadPointer (0), h.audio.getReadPointer (0) + blockSize);
    }

    out.resize ((size_t) length);
    return out;
}

/** The same notes played straight into a lone synthesiser, each on its own sample. */
std::vector<float> toneOnItsOwn (double sampleRate, const std::vector<TimedNote>& notes, long length)
{
    LoneSynth s;
    s.synth.setSampleRate (sampleRate);
    std::vector<float> out;

    const auto renderUpTo = [&] (long time) {
        if (time > (long) out.size())
        {
            const auto part = s.render ((int) (time - (long) out.size()));
            out.insert (out.end(), part.getReadPointer (0), part.getReadPointer (0) + part.getNumSamples());
        }
    };

    for (const auto& n : notes)
    {
        renderUpTo (n.time);

        if (n.on)
            s.synth.noteOn (n.note, 1.0f);
        else
            s.synth.noteOff (n.note);
    }

    renderUpTo (length);
    return out;
}

struct OnsetCase
{
    double sampleRate;
    int blockSize;
    long noteOn, noteOff;
};

class TestToneTiming : public testing::TestWithParam<OnsetCase>
{
};
} // namespace

// Hosts run any block size; the tone must start and stop on the sample of the walked note
// however the blocks fall, not at the start of the block that carries it.
TEST_P (TestToneTiming, StartsAndStopsOnTheSampleOfItsNote)
{
    const auto c = GetParam();
    const long length = c.noteOff + (long) (c.sampleRate * 0.15);

    // Key 69 is the anchor and plays its own pitch in C major.
    const std::vector<TimedNote> keys { { c.noteOn, 69, true }, { c.noteOff, 69, false } };
    const auto played = toneThroughProcessor (c.sampleRate, c.blockSize, keys, length);
    const auto expected = toneOnItsOwn (c.sampleRate, keys, length);

    for (long i = 0; i < length; ++i)
        ASSERT_NEAR (played[(size_t) i], expected[(size_t) i], 1.0e-6f) << "sample " << i;

    EXPECT_EQ (played[(size_t) c.noteOn + 1] != 0.0f, true) << "sounding right after its note-on";
}

INSTANTIATE_TEST_SUITE_P (Table, TestToneTiming,
                          testing::Values (OnsetCase { 48000.0, 1024, 446, 3000 },
                                           OnsetCase { 48000.0, 1024, 1790, 5000 },
                                           OnsetCase { 48000.0, 512, 511, 4096 },
                                           OnsetCase { 44100.0, 32, 100, 1234 },
                                           OnsetCase { 96000.0, 4096, 4095, 9001 },
                                           OnsetCase { 48000.0, 1, 7, 600 },
                                           OnsetCase { 48000.0, 100, 0, 100 }),
                          [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

// A chord of quantised MIDI: the step up and the step back to the anchor's note land on one
// tick. The old note's legato note-off must not end the new note's tone too.
TEST (TestTone, AWalkBackOnOneTickKeepsTheNoteSounding)
{
    H h;
    h.processor.synthEnabled = true;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60, 127) } });
    h.run ({ { 480, H::on (62, 127) }, { 480, H::on (59, 127) } });
    h.runBlocks (20);

    EXPECT_NEAR (peak (h.audio.getReadPointer (0), 0, 512), 0.3f, 2.0e-3f) << "C still sounds at full level";
}

TEST (TestTone, AFloodOfStepsInOneBlockLeavesNoToneSounding)
{
    // More tone events than one block's schedule holds: each press of the step key (struck
    // again without a release, as hosts may send) walks on, starting a note and ending the last
    // one two milliseconds later.
    H h;
    h.processor.synthEnabled = true;
    h.processor.overlapNotes = true;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });

    constexpr int presses = 530;
    std::vector<H::In> flood;

    for (int i = 0; i < presses; ++i)
    {
        const int position = i * h.blockSize / presses;
        flood.push_back ({ position, H::on (64) });
    }

    h.run (flood);
    h.run ({ { 0, H::off (64) }, { 0, H::off (60) } });

    constexpr int releaseBlocks = 12; // a tenth of a second of release, and some
    h.runBlocks (releaseBlocks);

    EXPECT_EQ (peak (h.audio.getReadPointer (0), 0, h.blockSize), 0.0f);
    EXPECT_EQ (h.ledger.problems(), "");
}

// A host may prepare with a rate that is no rate; the tone then stays silent, never NaN.
TEST (TestTone, ARateThatIsNoRateLeavesItSilent)
{
    for (const double bad : { 0.0, -44100.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        LoneSynth s;
        s.synth.setSampleRate (bad);
        s.synth.noteOn (69, 1.0f);
        const auto buffer = s.render (512);

        EXPECT_EQ (buffer.getMagnitude (0, 512), 0.0f) << bad;
        EXPECT_EQ (s.activeVoices(), 0) << bad;
    }
}
