#pragma once

#include "processor/SinePhasor.h"
#include "processor/ToneEnvelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The test tone's only sound: plays on every note and channel. */
class SineSound final : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

/** A sine voice with a short linear attack and release, added into the output.

    Inside ToneSynthesiser the voice steps its envelope at every note event but renders its
    sound only when its note changes or the synthesiser's mix is full: the events of a busy
    block split the envelope's steps, not the sine's rendering. */
class SineVoice final : public juce::SynthesiserVoice
{
public:
    ~SineVoice() override = default;

    bool canPlaySound (juce::SynthesiserSound* sound) override;
    void startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int currentPitchWheelPosition) override;
    void stopNote (float velocity, bool allowTailOff) override;
    void pitchWheelMoved (int) override {}
    void controllerMoved (int, int) override {}
    void renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples) override;
    using juce::SynthesiserVoice::renderNextBlock;

    static constexpr int maxChunk = 256;

    /** Steps the voice over samples [position, position + numSamples) of a mono mix of
        maxChunk samples, keeping their gains, and frees it when its release ends. Their sound
        is added to the mix by flush(), which the voice also calls before it starts a note. */
    void advance (float* mix, int position, int numSamples) noexcept;

    /** advance() for four voices at once, stepping their envelopes side by side. */
    static void advanceFour (const std::array<SineVoice*, 4>& four, float* mix, int position, int numSamples) noexcept;

    /** Whether advance() has anything to step. */
    bool isStepping() const noexcept { return envelope.isActive(); }

    /** Adds the sound of the samples stepped since the last flush into their mix. */
    void flush() noexcept;

    static constexpr float peakLevel = 0.3f;
    static constexpr float attackSeconds = 0.01f;
    static constexpr float releaseSeconds = 0.1f;

private:
    /** Makes samples from position on continue the pending stretch, flushing it if they cannot. */
    void continueStretch (float* mix, int position) noexcept;

    SinePhasor oscillator;
    float level = 0.0f;
    ToneEnvelope envelope;

    std::array<float, maxChunk + 3> gains {}; ///< with the room renderFour() may write past a stretch
    float* pendingMix = nullptr;
    int pendingStart = 0, pendingEnd = 0;
};

/** The framework's synthesiser with its voice-stealing rule made allocation-free: the
    framework's own version clears and refills an array on every steal, which allocates on the
    audio thread. The rule is unchanged: the oldest voice of the same note, else the oldest
    released one, else the oldest without a key down, else the oldest at all, each sparing the
    lowest and highest notes still held; then the highest, then the lowest.

    Its sine voices are mixed into one mono buffer of up to SineVoice::maxChunk samples, which is
    added to every channel once it is full or the block ends. */
class ToneSynthesiser final : public juce::Synthesiser
{
public:
    static constexpr int maxVoices = 16;

    /** The lock every call of the framework's synthesiser takes. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** Steps the voices over [startSample, startSample + numSamples) of the output; their sound
        is in the output once finishVoices() has run. Note events may come between two calls. */
    void advanceVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples);

    /** Adds the voices' sound stepped so far into the output given to advanceVoices(). */
    void finishVoices (juce::AudioBuffer<float>& output);

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound*, int midiChannel, int midiNoteNumber) const override;
    void renderVoices (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;

private:
    std::array<float, SineVoice::maxChunk> mix {}; ///< zero outside a window
    int mixStart = 0;                                ///< the output sample of mix[0]
    int mixLength = 0;
    bool mixSounding = false;
};

/** The 16-voice synthesiser the processor owns. */
void addSineVoices (juce::Synthesiser& synth);
