/*
 * Synthesises sine tones on a fixed pool of voices, each a phasor scaled sample by sample by its
 * envelope. ToneSynthesiser collects the voices into one mono mix of at most maxChunk samples,
 * which finishVoices adds to every output channel. A voice renders its envelope gains at once but
 * defers the sine, so a contiguous stretch of gains is sounded in one flush. New notes take a free
 * voice, or else one stolen by start order and pitch.
 */
#include "processor/SineSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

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
    // Notes outside 0 to 127 are worked out on the spot rather than rejected.
    return note >= 0 && note < (int) noteFrequencies.size() ? noteFrequencies[(size_t) note] : juce::MidiMessage::getMidiNoteInHertz (note);
}
} // namespace

void SineVoice::start (int midiNoteNumber, float velocity, double sampleRate, std::uint32_t order) noexcept
{
    // The samples stepped so far belong to the note this one replaces.
    flush();
    envelope.reset();

    note = midiNoteNumber;
    keyDown = true;
    startOrder = order;

    // With no usable rate the note is dropped after the envelope reset, so the voice stays
    // inactive and is never stepped.
    if (sampleRate <= 0.0)
    {
        note = -1;
        return;
    }

    oscillator.start (noteInHertz (midiNoteNumber) / sampleRate);
    level = velocity * peakLevel;

    envelope.setRates (sampleRate, attackSeconds, releaseSeconds);
    envelope.noteOn();
}

void SineVoice::stop (bool allowTailOff) noexcept
{
    if (allowTailOff)
    {
        envelope.noteOff();
        return;
    }

    envelope.reset();
    note = -1;
}

void SineVoice::release() noexcept
{
    keyDown = false;
    stop (true);
}

void SineVoice::advance (float* mix, int position, int numSamples) noexcept
{
    jassert (position >= 0 && position + numSamples <= maxChunk);

    if (! envelope.isActive())
        return;

    // Joins the pending stretch or starts a new one, then the envelope writes this span's gains;
    // the sine is added to mix only when the stretch is flushed.
    continueStretch (mix, position);
    pendingEnd += envelope.render (gains.data() + position, numSamples);

    if (! envelope.isActive())
        note = -1;
}

void SineVoice::advanceFour (const std::array<SineVoice*, 4>& four, float* mix, int position, int numSamples) noexcept
{
    jassert (position >= 0 && position + numSamples <= maxChunk);

    std::array<ToneEnvelope*, 4> envelopes;
    std::array<float*, 4> gains;

    for (size_t k = 0; k < four.size(); ++k)
    {
        // Every voice's stretch must reach position before the shared render, so that the gains
        // land at the end of each stretch.
        four[k]->continueStretch (mix, position);
        envelopes[k] = &four[k]->envelope;
        gains[k] = four[k]->gains.data() + position;
    }

    const int together = ToneEnvelope::renderFour (envelopes, gains, numSamples);

    // The steps near the end of a stage, if any, each voice takes on its own.
    for (auto* voice : four)
    {
        // The remainder starts at pendingEnd, so advance extends the same stretch instead of
        // flushing it; with 64 samples and together 48, each voice renders its last 16 alone.
        voice->pendingEnd += together;

        if (together < numSamples)
            voice->advance (mix, position + together, numSamples - together);
    }
}

void SineVoice::continueStretch (float* mix, int position) noexcept
{
    // A different mix or a gap means the gains held so far cannot join this span, so they are
    // sounded first.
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

void ToneSynthesiser::setSampleRate (double newRate) noexcept
{
    // A rate that is no rate leaves the tone silent rather than sounding NaN.
    if (! (std::isfinite (newRate) && newRate > 0.0))
        newRate = 0.0;

    if (newRate == sampleRate)
        return;

    // Voices were started with the old rate's phase steps and envelope rates, so they stop at once
    // instead of fading.
    allNotesOff (false);
    sampleRate = newRate;
}

void ToneSynthesiser::noteOn (int midiNoteNumber, float velocity) noexcept
{
    // A note struck again fades out where it sounds and starts afresh on another voice.
    for (auto& voice : voices)
        if (voice.playingNote() == midiNoteNumber)
            voice.stop (true);

    findVoiceFor (midiNoteNumber).start (midiNoteNumber, velocity, sampleRate, ++startsSoFar);
}

void ToneSynthesiser::noteOff (int midiNoteNumber) noexcept
{
    for (auto& voice : voices)
        if (voice.playingNote() == midiNoteNumber)
            voice.release();
}

void ToneSynthesiser::allNotesOff (bool allowTailOff) noexcept
{
    for (auto& voice : voices)
        if (voice.isActive() || ! allowTailOff)
            voice.stop (allowTailOff);
}

void ToneSynthesiser::advanceVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept
{
    while (numSamples > 0)
    {
        // The mix is handed out when it is full or when the next span does not follow on from it.
        if (mixLength == SineVoice::maxChunk || startSample != mixStart + mixLength)
        {
            finishVoices (output);
            mixStart = startSample;
        }

        const int count = juce::jmin (numSamples, SineVoice::maxChunk - mixLength);

        std::array<SineVoice*, 4> four;
        size_t gathered = 0;
        // Stays true once any voice was active during this mix, so finishVoices knows whether
        // there is anything to add.
        bool sounding = mixSounding;

        for (auto& voice : voices)
        {
            sounding = sounding || voice.isActive();

            // Stepping voices go four at a time through advanceFour; the last one to three go one
            // by one below.
            if (! voice.isStepping())
                continue;

            four[gathered++] = &voice;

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

void ToneSynthesiser::finishVoices (juce::AudioBuffer<float>& output) noexcept
{
    // Voices flush first, because their pending stretches are not yet in mix.
    if (mixSounding)
    {
        for (auto& voice : voices)
            voice.flush();

        for (int channel = 0; channel < output.getNumChannels(); ++channel)
            juce::FloatVectorOperations::add (output.getWritePointer (channel, mixStart), mix.data(), mixLength);

        std::fill_n (mix.begin(), mixLength, 0.0f);
    }

    mixStart += mixLength;
    mixLength = 0;
    mixSounding = false;
}

SineVoice& ToneSynthesiser::findVoiceFor (int midiNoteNumber) noexcept
{
    for (auto& voice : voices)
        if (! voice.isActive())
            return voice;

    return findVoiceToSteal (midiNoteNumber);
}

SineVoice& ToneSynthesiser::findVoiceToSteal (int midiNoteNumber) noexcept
{
    // The oldest voice that is wanted: no two voices start at the same moment.
    const auto oldest = [this] (auto&& wanted) -> SineVoice* {
        SineVoice* found = nullptr;

        for (auto& v : voices)
            if (wanted (v) && (found == nullptr || v.wasStartedBefore (*found)))
                found = &v;

        return found;
    };

    // A voice already sounding this note is reused first, the oldest of them.
    if (auto* v = oldest ([&] (const SineVoice& c) { return c.playingNote() == midiNoteNumber; }))
        return *v;

    // The rules after the first spare the lowest and highest notes still held.
    SineVoice* low = nullptr;
    SineVoice* top = nullptr;

    // Only held voices count here: with 40, 52 and 64 held, 40 and 64 are protected, so 52 is
    // taken if no released voice is free.
    for (auto& voice : voices)
    {
        if (voice.isPlayingButReleased())
            continue;

        const auto note = voice.playingNote();

        if (low == nullptr || note < low->playingNote())
            low = &voice;

        if (top == nullptr || note > top->playingNote())
            top = &voice;
    }

    // A single held voice is protected once rather than as both ends.
    if (top == low)
        top = nullptr;

    const auto unprotected = [&] (const SineVoice& v) { return &v != low && &v != top; };

    if (auto* v = oldest ([&] (const SineVoice& c) { return unprotected (c) && c.isPlayingButReleased(); }))
        return *v;

    if (auto* v = oldest ([&] (const SineVoice& c) { return unprotected (c) && ! c.isKeyDown(); }))
        return *v;

    if (auto* v = oldest (unprotected))
        return *v;

    // Reached only when every voice is the lowest or highest held note; the top one gives way.
    return top != nullptr ? *top : *low;
}
