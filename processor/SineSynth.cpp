#include "processor/SineSynth.h"

#include <algorithm>
#include <array>

namespace
{
/** Renders a stretch of the output through a mono mix on the stack, in chunks: `fill` adds into
    the zeroed mix (given the chunk's start in the output) and says whether it added anything;
    the mix is then added to every channel. */
template <typename Fill>
void renderThroughMonoMix (juce::AudioBuffer<float>& output, int startSample, int numSamples, Fill&& fill)
{
    constexpr int chunkSamples = 256;
    std::array<float, chunkSamples> mix;

    while (numSamples > 0)
    {
        const int count = juce::jmin (numSamples, chunkSamples);
        std::fill_n (mix.begin(), count, 0.0f);

        if (fill (mix.data(), startSample, count))
            for (int channel = 0; channel < output.getNumChannels(); ++channel)
                juce::FloatVectorOperations::add (output.getWritePointer (channel, startSample), mix.data(), count);

        startSample += count;
        numSamples -= count;
    }
}
} // namespace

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

    // The synthesiser stops every note when its sample rate changes, so the step set here holds
    // for the whole note.
    oscillator.start (juce::MidiMessage::getMidiNoteInHertz (midiNoteNumber) / getSampleRate());
    level = velocity * peakLevel;

    envelope.setRates (getSampleRate(), attackSeconds, releaseSeconds);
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
    renderThroughMonoMix (output, startSample, numSamples, [this] (float* mix, int, int count) { return addTo (mix, count); });
}

bool SineVoice::addTo (float* mix, int numSamples) noexcept
{
    if (! envelope.isActive())
        return false;

    // Stepped in local copies: the mix might alias the members, which would keep every
    // sample's state in memory rather than in registers.
    auto env = envelope;
    auto osc = oscillator;
    const auto peak = level;
    int i = 0;

    // Rising or falling, the envelope steps every sample.
    for (; i < numSamples && ! env.isHolding(); ++i)
    {
        const auto gain = env.getNextSample();

        if (! env.isActive())
        {
            envelope = env;
            clearCurrentNote();
            return true;
        }

        mix[i] += (float) osc.next() * peak * gain;
    }

    // Held, the gain is exactly 1 until the note is released between two calls.
    for (; i < numSamples; ++i)
        mix[i] += (float) osc.next() * peak;

    osc.renormalise();
    envelope = env;
    oscillator = osc;
    return true;
}

void ToneSynthesiser::renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    renderThroughMonoMix (output, startSample, numSamples, [&] (float* mix, int chunkStart, int count) {
        bool added = false;

        for (auto* voice : voices)
        {
            if (auto* sine = dynamic_cast<SineVoice*> (voice))
                added = sine->addTo (mix, count) || added;
            else
                voice->renderNextBlock (output, chunkStart, count);
        }

        return added;
    });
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
