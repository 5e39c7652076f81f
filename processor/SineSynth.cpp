#include "processor/SineSynth.h"

#include <algorithm>
#include <array>
#include <typeinfo>

namespace
{
/** The framework's note frequencies, worked out when the plug-in loads: a power per note would
    cost more than the rest of the note's start. */
const auto noteFrequencies = [] {
    std::array<double, 128> hertz {};

    for (int note = 0; note < (int) hertz.size(); ++note)
        hertz[(size_t) note] = juce::MidiMessage::getMidiNoteInHertz (note);

    return hertz;
}();

double noteInHertz (int note)
{
    return note >= 0 && note < (int) noteFrequencies.size() ? noteFrequencies[(size_t) note] : juce::MidiMessage::getMidiNoteInHertz (note);
}

/** Renders a stretch of the output through a mono mix on the stack, in chunks: `fill` adds into
    the zeroed mix (given the chunk's start in the output) and says whether it added anything;
    the mix is then added to every channel. */
template <typename Fill>
void renderThroughMonoMix (juce::AudioBuffer<float>& output, int startSample, int numSamples, Fill&& fill)
{
    std::array<float, SineVoice::maxChunk> mix;

    while (numSamples > 0)
    {
        const int count = juce::jmin (numSamples, SineVoice::maxChunk);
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
    // The sound class is final, so comparing types is the cast's answer without its search.
    return sound != nullptr && typeid (*sound) == typeid (SineSound);
}

void SineVoice::startNote (int midiNoteNumber, float velocity, juce::SynthesiserSound*, int)
{
    // The samples stepped so far belong to the note this one replaces.
    flush();

    // Before the host has given a sample rate there is nothing meaningful to play.
    if (getSampleRate() <= 0.0)
    {
        clearCurrentNote();
        return;
    }

    // The synthesiser stops every note when its sample rate changes, so the step set here holds
    // for the whole note.
    oscillator.start (noteInHertz (midiNoteNumber) / getSampleRate());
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
    renderThroughMonoMix (output, startSample, numSamples, [this] (float* chunk, int, int count) {
        advance (chunk, 0, count);
        const bool sounding = pendingEnd > pendingStart;
        flush();
        return sounding;
    });
}

void SineVoice::advance (float* mix, int position, int numSamples) noexcept
{
    jassert (position >= 0 && position + numSamples <= maxChunk);

    if (! envelope.isActive())
        return;

    continueStretch (mix, position);
    pendingEnd += envelope.render (gains.data() + position, numSamples);

    if (! envelope.isActive())
        clearCurrentNote();
}

void SineVoice::advanceFour (const std::array<SineVoice*, 4>& four, float* mix, int position, int numSamples) noexcept
{
    jassert (position >= 0 && position + numSamples <= maxChunk);

    std::array<ToneEnvelope*, 4> envelopes;
    std::array<float*, 4> gains;

    for (size_t k = 0; k < four.size(); ++k)
    {
        four[k]->continueStretch (mix, position);
        envelopes[k] = &four[k]->envelope;
        gains[k] = four[k]->gains.data() + position;
    }

    const int together = ToneEnvelope::renderFour (envelopes, gains, numSamples);

    // The steps near the end of a stage, if any, each voice takes on its own.
    for (auto* voice : four)
    {
        voice->pendingEnd += together;

        if (together < numSamples)
            voice->advance (mix, position + together, numSamples - together);
    }
}

void SineVoice::continueStretch (float* mix, int position) noexcept
{
    if (mix != pendingMix || position != pendingEnd)
    {
        flush();
        pendingMix = mix;
        pendingStart = pendingEnd = position;
    }
}

void SineVoice::flush() noexcept
{
    const int count = pendingEnd - pendingStart;

    if (count <= 0)
        return;

    oscillator.addTo (pendingMix + pendingStart, gains.data() + pendingStart, level, count);
    pendingStart = pendingEnd;
}

void ToneSynthesiser::advanceVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    while (numSamples > 0)
    {
        if (mixLength == SineVoice::maxChunk || startSample != mixStart + mixLength)
        {
            finishVoices (output);
            mixStart = startSample;
        }

        const int count = juce::jmin (numSamples, SineVoice::maxChunk - mixLength);

        std::array<SineVoice*, 4> four;
        size_t gathered = 0;
        bool sounding = mixSounding;

        for (auto* voice : voices)
        {
            // The voice class is final: comparing types is the cast's answer without its search.
            if (typeid (*voice) != typeid (SineVoice))
            {
                voice->renderNextBlock (output, startSample, count);
                continue;
            }

            sounding = sounding || voice->isVoiceActive();
            auto* sine = static_cast<SineVoice*> (voice);

            if (! sine->isStepping())
                continue;

            four[gathered++] = sine;

            if (gathered == four.size())
            {
                SineVoice::advanceFour (four, mix.data(), mixLength, count);
                gathered = 0;
            }
        }

        for (size_t k = 0; k < gathered; ++k)
            four[k]->advance (mix.data(), mixLength, count);

        mixSounding = sounding;

        mixLength += count;
        startSample += count;
        numSamples -= count;
    }
}

void ToneSynthesiser::finishVoices (juce::AudioBuffer<float>& output)
{
    if (mixSounding)
    {
        for (auto* voice : voices)
            if (typeid (*voice) == typeid (SineVoice))
                static_cast<SineVoice*> (voice)->flush();

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            juce::FloatVectorOperations::add (output.getWritePointer (channel, mixStart), mix.data(), mixLength);

        std::fill_n (mix.begin(), mixLength, 0.0f);
    }

    mixStart += mixLength;
    mixLength = 0;
    mixSounding = false;
}

void ToneSynthesiser::renderVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples)
{
    advanceVoices (output, startSample, numSamples);
    finishVoices (output);
}

juce::SynthesiserVoice* ToneSynthesiser::findVoiceToSteal (juce::SynthesiserSound* sound, int, int midiNoteNumber) const
{
    std::array<juce::SynthesiserVoice*, maxVoices> candidates {};
    int count = 0;

    for (auto* voice : voices)
        if (count < maxVoices && voice->canPlaySound (sound))
            candidates[(size_t) count++] = voice;

    // The oldest candidate that is wanted: no two voices start at the same moment.
    const auto oldest = [&] (auto&& wanted) -> juce::SynthesiserVoice* {
        juce::SynthesiserVoice* found = nullptr;

        for (int i = 0; i < count; ++i)
            if (auto* v = candidates[(size_t) i]; wanted (v) && (found == nullptr || v->wasStartedBefore (*found)))
                found = v;

        return found;
    };

    if (auto* v = oldest ([&] (auto* c) { return c->getCurrentlyPlayingNote() == midiNoteNumber; }))
        return v;

    // The rules after the first spare the lowest and highest notes still held.
    juce::SynthesiserVoice* low = nullptr;
    juce::SynthesiserVoice* top = nullptr;

    for (int i = 0; i < count; ++i)
    {
        auto* voice = candidates[(size_t) i];

        if (voice->isPlayingButReleased())
            continue;

        const auto note = voice->getCurrentlyPlayingNote();

        if (low == nullptr || note < low->getCurrentlyPlayingNote())
            low = voice;

        if (top == nullptr || note > top->getCurrentlyPlayingNote())
            top = voice;
    }

    if (top == low)
        top = nullptr;

    const auto unprotected = [&] (const juce::SynthesiserVoice* v) { return v != low && v != top; };

    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && c->isPlayingButReleased(); }))
        return v;

    if (auto* v = oldest ([&] (auto* c) { return unprotected (c) && ! c->isKeyDown(); }))
        return v;

    if (auto* v = oldest (unprotected))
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
