// The test tone written with --wav: its format, its length and its pitch.
#include "MidiFixtures.h"
#include "RenderTool.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

namespace
{
/** Frequency from the upward zero crossings between two samples. */
double frequencyOf (const float* samples, int from, int to, double sampleRate)
{
    int first = -1, last = -1, crossings = 0;

    for (int i = from + 1; i < to; ++i)
    {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f)
        {
            first = first < 0 ? i : first;
            last = i;
            ++crossings;
        }
    }

    return crossings < 2 ? 0.0 : (crossings - 1) * sampleRate / (last - first);
}
} // namespace

TEST (RenderTone, TheWavHoldsTheToneOfTheWalkedNotes)
{
    struct Case
    {
        const char* name;
        juce::StringArray options;
        double sampleRate;
        int bits;
        bool floatingPoint;
        int lengthInSamples; // one second of input, 100 ms of release, 2 ms of overlap
    };

    const Case cases[] {
        { "default: 32-bit float at 48 kHz", {}, 48000.0, 32, true, 48000 + 4800 + 96 },
        { "24-bit at 44.1 kHz", { "--wav-bits", "24", "--sample-rate", "44100" }, 44100.0, 24, false, 44100 + 4410 + 88 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        // Note 69 (A, in the scale) for the whole of a one-second file: 120 bpm, 960 ticks.
        writeMidiFile (scratch.file ("in.mid"), { keys ({ { 69, 0, 960, 127 } }) });

        juce::StringArray arguments { scratch.path ("in.mid"), "-o", scratch.path ("out.mid"), "--wav", scratch.path ("out.wav") };
        arguments.addArray (c.options);
        const auto run = runRenderTool (arguments);
        ASSERT_EQ (run.exitCode, 0) << run.output;

        const std::unique_ptr<juce::AudioFormatReader> reader (
            juce::WavAudioFormat().createReaderFor (new juce::FileInputStream (scratch.file ("out.wav")), true));
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ (reader->sampleRate, c.sampleRate);
        EXPECT_EQ (reader->numChannels, 2u);
        EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
        EXPECT_EQ (reader->usesFloatingPointData, c.floatingPoint);
        ASSERT_EQ (reader->lengthInSamples, c.lengthInSamples);

        juce::AudioBuffer<float> tone (2, c.lengthInSamples);
        reader->read (&tone, 0, c.lengthInSamples, 0, true, true);

        // The held part, from 0.1 s to 0.9 s: a 440 Hz sine at 0.3 of full scale, alike on both sides.
        const auto from = (int) (0.1 * c.sampleRate), to = (int) (0.9 * c.sampleRate);
        EXPECT_NEAR (frequencyOf (tone.getReadPointer (0), from, to, c.sampleRate), 440.0, 0.5);
        EXPECT_NEAR (tone.getMagnitude (0, from, to - from), 0.3f, 0.001f);
        EXPECT_EQ (tone.getMagnitude (1, from, to - from), tone.getMagnitude (0, from, to - from));

        // Released at one second, silent by the end.
        EXPECT_LT (tone.getMagnitude (0, c.lengthInSamples - 100, 100), 0.001f);
    }
}
