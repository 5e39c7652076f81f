#pragma once

#include "processor/SinePhasor.h"
#include "processor/ToneEnvelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The test tone's only sound: plays on every note and channel. */
class SineSound final : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};

/** A sine voice with a short linear attack and release, added into the output. */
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

    /** Adds the next samples into a mono mix; frees the voice when its release ends. Returns
        false, having added nothing, for a silent voice. */
    bool addTo (float* mix, int numSamples) noexcept;

    static constexpr float peakLevel = 0.3f;
    static constexpr float attackSeconds = 0.01f;
    static constexpr float releaseSeconds = 0.1f;

private:
    SinePhasor oscillator;
    float level = 0.0f;
    ToneEnvelope envelope;
};

/** The framework's synthesiser with its voice-stealing rule made allocation-free: the
    framework's own version clears and refills an array on every steal, which allocates on the
    audio thread. The rule is unchanged: the oldest voice of the same note, else the oldest
    released one, else the oldest without a key down, else the oldest at all, each sparing the
    lowest and highest notes still held; then the highest, then the lowest. */
class ToneSynthesiser final : public juce::Synthesiser
{
public:
    static constexpr int maxVoices = 16;

protected:
    juce::SynthesiserVoice* findVoiceToSteal (juce::SynthesiserSound*, int midiChannel, int midiNoteNumber) const override;

    /** All sine voices mixed into one mono buffer, which is then added to every channel once,
        instead of each voice adding to every channel. */
    void renderVoices (juce::AudioBuffer<float>&, int startSample, int numSamples) override;
    using juce::Synthesiser::renderVoices;
};

/** The 16-voice synthesiser the processor owns. */
void addSineVoices (juce::Synthesiser& synth);
