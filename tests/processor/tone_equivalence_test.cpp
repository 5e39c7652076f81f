// The test tone against the framework's synthesiser playing the voice it replaced, a sine per
// sample under the framework's ADSR: same notes in, the same sound out, and the same voices
// freed and stolen by the framework's own rule.

#include "processor/SineSynth.h"
#include "processor/ToneSchedule.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
/** The reference: the tone as it first sounded, kept here as the oracle. */
class ReferenceSineVoice final : public juce::SynthesiserVoice
{
public:
    // Every sound is accepted, so the reference synthesiser may start this voice for any note the
    // score sends.
    bool canPlaySound (juce::SynthesiserSound*) override { return true; }

    // Each start restarts the phase at zero and the ADSR from its attack. With no sample rate yet,
    // the voice frees itself at once instead of dividing a frequency by zero later.
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int) override
    {
        if (getSampleRate() <= 0.0)
        {
            clearCurrentNote();
            return;
        }

        frequency = juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber);
        phase = 0.0;
        // For example, velocity 0.5 gives half of SineVoice::peakLevel; the envelope gain then
        // scales this again on each sample.
        level = velocity * SineVoice::peakLevel;

        envelope.setSampleRate (getSampleRate());
        // A sustain of 1.0 makes the decay stage end where it starts, so the gain is attack, hold
        // at full level, then release.
        envelope.setParameters ({ SineVoice::attackSeconds, 0.5f, 1.0f, SineVoice::releaseSeconds });
        envelope.noteOn();
    }

    // A tail-off only starts the release, and the voice stays busy until renderNextBlock sees the
    // envelope end. A hard stop frees the voice at once.
    void stopNote (float, bool allowTailOff) override
    {
        if (allowTailOff)
        {
            envelope.noteOff();
            return;
        }

        envelope.reset();
        clearCurrentNote();
    }

    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}

    using juce::SynthesiserVoice::renderNextBlock;

    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override
    {
        // An inactive envelope adds nothing, so the input already in the buffer is left as it was.
        if (! envelope.isActive())
            return;

        // Phase counts cycles, not radians; at 440 Hz and 48000 Hz it grows by about 0.00917 per
        // sample.
        const auto increment = frequency / getSampleRate();

        for (int i = startSample; i < startSample + numSamples; ++i)
        {
            // The gain is drawn before the activity check, so the sample on which the release ends
            // is used up but not written. That decides the exact sample the tone falls silent on,
            // which the other synthesiser must match.
            const auto gain = envelope.getNextSample();

            if (! envelope.isActive())
            {
                // The voice is freed mid-block, which makes it available for the next note at the
                // same point as in the other synthesiser.
                clearCurrentNote();
                break;
            }

            const auto value = std::sin (juce::MathConstants<float>::twoPi * (float) phase) * level * gain;

            // addSample adds to what the buffer already holds, so the input audio survives under
            // the tone on every channel.
            for (int channel = 0; channel < output.getNumChannels(); ++channel)
                output.addSample (channel, i, value);

            phase += increment;

            // Wrapping keeps phase below one, so the float cast in the sine stays precise however
            // long a note lasts.
            if (phase >= 1.0)
                phase -= 1.0;
        }
    }

private:
    double frequency = 440.0;
    double phase = 0.0;
    float level = 0.0f;
    juce::ADSR envelope;
};

// Matching every note and channel lets each note-on in the score reach a voice.
struct AnyNote final : juce::SynthesiserSound
{
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

constexpr float tolerance = 1.0e-5f;

/** A dense random score: short and long notes of every velocity, far more than 16 at once,
    notes struck again while they sound, and now and then every note released at once. */
std::vector<juce::MidiBuffer> score (double sampleRate, int blockSize, int seed)
{
    // The score spans 0.6 seconds of events, 28800 samples at 48000 Hz.
    const auto length = (int) (sampleRate * 0.6);
    juce::Random random (seed);
    juce::MidiBuffer all;

    // Gaps run from 1 sample to 0.004 seconds: at 48000 Hz, nextInt (192) gives 0 to 191, so a gap
    // is 1 to 192 samples.
    for (int time = 0; time < length; time += 1 + random.nextInt ((int) (sampleRate * 0.004)))
    {
        const int note = 30 + random.nextInt (60);
        // Of the 20 rolls, 0 releases everything, 1 to 7 release a note, and 8 to 19 strike a note
        // with velocity 1 to 127.
        const auto roll = random.nextInt (20);

        if (roll == 0)
            all.addEvent (juce::MidiMessage::allNotesOff (1), time);
        else if (roll < 8)
            all.addEvent (juce::MidiMessage::noteOff (1, note), time);
        else
            all.addEvent (juce::MidiMessage::noteOn (1, note, (juce::uint8) (1 + random.nextInt (127))), time);
    }

    // Then every note released and left to fade out completely.
    all.addEvent (juce::MidiMessage::allNotesOff (1), length);

    // The blocks cover the score plus a fifth of a second for releases to fade. At 48000 Hz with
    // 128-sample blocks: (28800 + 9600) / 128 + 1 = 301 blocks.
    std::vector<juce::MidiBuffer> blocks ((size_t) ((length + (int) sampleRate / 5) / blockSize + 1));

    // Each event lands in its block at a position counted from that block's start; sample 300 with
    // 128-sample blocks goes to block 2 at 44.
    for (const auto event : all)
        blocks[(size_t) (event.samplePosition / blockSize)].addEvent (event.data, event.numBytes, event.samplePosition % blockSize);

    return blocks;
}

struct Voicing
{
    double sampleRate;
    int blockSize;
};

/** Plays one block's events into the synthesiser through a schedule, as the processor does. */
void renderScheduled (ToneSchedule& schedule, ToneSynthesiser& synth, juce::AudioBuffer<float>& buffer, const juce::MidiBuffer& events)
{
    // Only all-notes-off, note-on and note-off become schedule entries; any other message in the
    // block is dropped.
    for (const auto event : events)
    {
        const auto message = event.getMessage();

        if (message.isAllNotesOff())
            schedule.add ({ event.samplePosition, ToneSchedule::Kind::allNotesOff });
        else if (message.isNoteOn())
            schedule.add ({ event.samplePosition, ToneSchedule::Kind::noteOn, message.getNoteNumber(), message.getFloatVelocity() });
        else if (message.isNoteOff())
            schedule.add ({ event.samplePosition, ToneSchedule::Kind::noteOff, message.getNoteNumber() });
    }

    schedule.render (synth, buffer, buffer.getNumSamples());
}

class ToneEquivalence : public testing::TestWithParam<Voicing>
{
};

// Lists each voice's note in voice order, with -1 for a free voice. Equal strings mean both
// synthesisers hold the same notes on the same voice slots, which is where a different stealing
// choice would show.
std::string describeVoices (const juce::Synthesiser& synth)
{
    std::string text;

    for (int i = 0; i < synth.getNumVoices(); ++i)
        text += std::to_string (synth.getVoice (i)->getCurrentlyPlayingNote()) + " ";

    return text;
}

std::string describeVoices (const ToneSynthesiser& synth)
{
    std::string text;

    for (int i = 0; i < ToneSynthesiser::maxVoices; ++i)
        text += std::to_string (synth.voice (i).playingNote()) + " ";

    return text;
}
} // namespace

TEST_P (ToneEquivalence, SoundsAsTheSinePerSampleVoiceDid)
{
    const auto c = GetParam();
    juce::Synthesiser reference;
    ToneSynthesiser cheap;

    reference.addSound (new AnyNote());

    // The reference gets as many voices as ToneSynthesiser::maxVoices, so both run out of free
    // voices on the same note.
    for (int i = 0; i < ToneSynthesiser::maxVoices; ++i)
        reference.addVoice (new ReferenceSineVoice());

    reference.setCurrentPlaybackSampleRate (c.sampleRate);
    cheap.setSampleRate (c.sampleRate);

    // The processor plays every event on its own sample, which the framework's synthesiser does
    // when it is told to split blocks anywhere.
    reference.setMinimumRenderingSubdivisionSize (1, true);

    auto schedule = std::make_unique<ToneSchedule>();

    juce::AudioBuffer<float> expected (2, c.blockSize), actual (2, c.blockSize);
    float loudest = 0.0f;
    int blocksAllBusy = 0, blocksWithFreeVoices = 0;

    // Both seeds run on the same two synthesisers and schedule, so the second score starts from
    // whatever the first left behind.
    for (int seed = 1; seed <= 2; ++seed)
    {
        const auto blocks = score (c.sampleRate, c.blockSize, seed);

        for (size_t b = 0; b < blocks.size(); ++b)
        {
            // Input audio is kept and the tone added to it.
            for (auto* buffer : { &expected, &actual })
                for (int channel = 0; channel < 2; ++channel)
                    juce::FloatVectorOperations::fill (buffer->getWritePointer (channel), channel == 0 ? 0.0f : 0.25f, c.blockSize);

            // The reference gets the block's MIDI directly, while the other synthesiser gets it
            // through the schedule, as in the processor.
            reference.renderNextBlock (expected, blocks[b], 0, c.blockSize);
            renderScheduled (*schedule, cheap, actual, blocks[b]);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < c.blockSize; ++i)
                    ASSERT_NEAR (actual.getSample (channel, i), expected.getSample (channel, i), tolerance)
                        << "seed " << seed << " block " << b << " channel " << channel << " sample " << i;

            // Channel 0 starts at zero, so its magnitude is the tone alone. Above 1.0 means
            // several voices were summing at once.
            loudest = std::max (loudest, expected.getMagnitude (0, 0, c.blockSize));

            const auto voices = describeVoices (reference);
            ASSERT_EQ (describeVoices (cheap), voices) << "seed " << seed << " block " << b;
            // A -1 in the reference's list means at least one voice was free after this block.
            const bool someFree = voices.find ("-1") != std::string::npos;
            blocksWithFreeVoices += someFree ? 1 : 0;
            blocksAllBusy += someFree ? 0 : 1;
        }

        EXPECT_EQ (describeVoices (cheap), describeVoices (reference));
        // Channel 0's input is zero, so anything but silence here would be tone still sounding
        // after the final release.
        EXPECT_EQ (actual.getMagnitude (0, 0, c.blockSize), 0.0f) << "silent once every release has ended";
    }

    EXPECT_GT (loudest, 1.0f) << "the score must keep many voices sounding at once";
    EXPECT_GT (blocksAllBusy, 0) << "the score must make the synthesiser steal voices";
    EXPECT_GT (blocksWithFreeVoices, 0) << "the score must also let voices fade out and be freed";
}

INSTANTIATE_TEST_SUITE_P (Table, ToneEquivalence,
                          testing::Values (Voicing { 44100.0, 1 }, Voicing { 44100.0, 7 }, Voicing { 44100.0, 128 }, Voicing { 44100.0, 1024 },
                                           Voicing { 48000.0, 1 }, Voicing { 48000.0, 7 }, Voicing { 48000.0, 128 }, Voicing { 48000.0, 1024 },
                                           Voicing { 96000.0, 1 }, Voicing { 96000.0, 7 }, Voicing { 96000.0, 300 }, Voicing { 96000.0, 1024 }),
                          [] (const auto& testCase) {
                              // The test is named from its rate and block size, for example
                              // 48000Hz_block128.
                              return std::to_string ((int) testCase.param.sampleRate) + "Hz_block" + std::to_string (testCase.param.blockSize);
                          });
