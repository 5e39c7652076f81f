#include "processor/SineSynth.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>

using H = ProcessorHarness;

namespace
{
constexpr double rate = 48000.0;

/** The synthesiser on its own, rendering one long block after the given note. */
struct LoneSynth
{
    LoneSynth()
    {
        addSineVoices (synth);
        synth.setCurrentPlaybackSampleRate (rate);
    }

    juce::AudioBuffer<float> render (int numSamples)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        buffer.clear();
        synth.renderNextBlock (buffer, juce::MidiBuffer(), 0, numSamples);
        return buffer;
    }

    int activeVoices() const
    {
        int count = 0;

        for (int i = 0; i < synth.getNumVoices(); ++i)
            count += synth.getVoice (i)->isVoiceActive() ? 1 : 0;

        return count;
    }

    juce::Synthesiser synth;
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
    s.synth.noteOn (1, 69, 1.0f);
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
    s.synth.noteOn (1, 60, 64.0f / 127.0f);
    const auto buffer = s.render ((int) rate);

    EXPECT_NEAR (risingZeroCrossings (buffer.getReadPointer (0), 0, (int) rate), 261.6, 1.0);
    EXPECT_NEAR (peak (buffer.getReadPointer (0), 2000, 4000), 0.3f * 64.0f / 127.0f, 1.0e-3f);
}

TEST (TestTone, TenMillisecondAttackAndTenthOfASecondRelease)
{
    LoneSynth s;
    s.synth.noteOn (1, 69, 1.0f);
    const auto attack = s.render (960);
    const auto* samples = attack.getReadPointer (0);

    EXPECT_LT (peak (samples, 0, 120), 0.3f * 0.26f) << "a quarter of the way up after 2.5 ms";
    EXPECT_NEAR (peak (samples, 480, 960), 0.3f, 2.0e-3f) << "full level from 10 ms";

    s.synth.noteOff (1, 69, 0.0f, true);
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
        s.synth.noteOn (1, note, 0.5f);

    EXPECT_EQ (s.synth.getNumVoices(), 16);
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
