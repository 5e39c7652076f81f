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

juce::SynthesiserVoice* ToneSynthesiser::findVoiceToSteal (juce::SynthesiserSound* sound, int, int midiNoteNumber) const
{
    std::array<juce::SynthesiserVoice*, maxVoices> oldestFirst {};
    int count = 0;
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (auto* voice : voices)
    {
        if (count == maxVoices || ! voice->canPlaySound (sound))
            continue;

        // Insertion by start order: no two voices start at the same moment.
        int i = count++;

        for (; i > 0 && voice->wasStartedBefore (*oldestFirst[(size_t) i - 1]); --i)
            oldestFirst[(size_t) i] = oldestFirst[(size_t) i - 1];

        oldestFirst[(size_t) i] = voice;

        if (! voice->isPlayingButReleased())
        {
            const auto note = voice->getCurrentlyPlayingNote();

            if (low == nullptr || note < low->getCurrentlyPlayingNote())
                low = voice;

            if (top == nullptr || note > top->getCurrentlyPlayingNote())
                top = voice;
        }
    }

    if (top == low)
        top = nullptr;

    const auto first = [&] (auto&& wanted) -> juce::SynthesiserVoice* {
        for (int i = 0; i < count; ++i)
            if (wanted (oldestFirst[(size_t) i]))
                return oldestFirst[(size_t) i];

        return nullptr;
    };

    const auto unprotected = [&] (const juce::SynthesiserVoice* v) { return v != low && v != top; };

    if (auto* v = first ([&] (auto* v) { return v->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return v;

    if (auto* v = first ([&] (auto* v) { return unprotected (v) && v->isPlayingButReleased(); }))
        return v;

    if (auto* v = first ([&] (auto* v) { return unprotected (v) && ! v->isKeyDown(); }))
        return v;

    if (auto* v = first (unprotected))
        return v;

    return top != nullptr ? top : low;
}

void addSineVoices (juce::Synthesiser& synth)
{
    constexpr int numVoices = ToneSynthesiser::maxVoices;

    synth.addSound (new SineSound());

    for (int i = 0; i < numVoices; ++i)
        synth.addVoice (new SineVoice());
}
