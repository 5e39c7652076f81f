#pragma once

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

    static constexpr float peakLevel = 0.3f;
    static constexpr float attackSeconds = 0.01f;
    static constexpr float decaySeconds = 0.5f;
    static constexpr float releaseSeconds = 0.1f;

private:
    double frequency = 440.0;
    double phase = 0.0;
    float level = 0.0f;
    juce::ADSR envelope;
};

/** The 16-voice synthesiser the processor owns. */
void addSineVoices (juce::Synthesiser& synth);
