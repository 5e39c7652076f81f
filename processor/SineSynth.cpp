#include "processor/SineSynth.h"

bool SineVoice::canPlaySound (juce::SynthesiserSound* sound)
{
    return dynamic_cast<SineSound*> (sound) != nullptr;
}

void SineVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    // Before the host has given a sample rate there is nothing meaningful to play.
    if (getSampleRate() <= 0.0)
    {
        clearCurrentNote();
        return;
    }

    frequency = juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber);
    phase = 0.0;
    level = velocity * peakLevel;

    envelope.setSampleRate (getSampleRate());
    envelope.setParameters ({ attackSeconds, decaySeconds, 1.0f, releaseSeconds });
    envelope.noteOn();
}

void SineVoice::stopNote (float, bool allowTailOff)
{
    if (allowTailOff)
    {
        envelope.noteOff();
        return;
    }

    envelope.reset();
    clearCurrentNote();
}

void SineVoice::renderNextBlock (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    if (! envelope.isActive())
        return;

    const auto increment = frequency / getSampleRate();
    const auto numChannels = output.getNumChannels();

    for (int i = startSample; i < startSample + numSamples; ++i)
    {
        const auto gain = envelope.getNextSample();

        if (! envelope.isActive())
        {
            clearCurrentNote();
            break;
        }

        const auto value = std::sin (juce::MathConstants<float>::twoPi * (float) phase) * level * gain;

        for (int channel = 0; channel < numChannels; ++channel)
            output.addSample (channel, i, value);

        phase += increment;

        if (phase >= 1.0)
            phase -= 1.0;
    }
}

void addSineVoices (juce::Synthesiser& synth)
{
    constexpr int numVoices = 16;

    synth.addSound (new SineSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SineVoice());
}
