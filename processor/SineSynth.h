#pragma once

#include "processor/SinePhasor.h"
#include "processor/ToneEnvelope.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>

/** A sine voice with a short linear attack and release, added into a mono mix.

    The voice steps its envelope at every note event but renders its sound only when its note
    changes or the mix is full: the events of a busy block split the envelope's steps, not the
    sine's rendering. */
class SineVoice
{
public:
    static constexpr int maxChunk = 256;
    static constexpr float peakLevel = 0.3f;
    static constexpr float attackSeconds = 0.01f;
    static constexpr float releaseSeconds = 0.1f;

    /** Starts the note, cutting whatever the voice played. `order` ranks the voice's start
        among the others' for stealing. Before the host has given a sample rate the voice stays
        free: there is nothing meaningful to play. */
    void start (int midiNoteNumber, float velocity, double sampleRate, std::uint32_t order) noexcept;

    /** With tail-off the note fades out, else it stops and the voice is free at once. */
    void stop (bool allowTailOff) noexcept;

    /** The key that started the note went up; the note fades out. */
    void release() noexcept;

    /** Steps the voice over samples [position, position + numSamples) of a mono mix of
        maxChunk samples, keeping their gains, and frees it when its release ends. Their sound
        is added to the mix by flush(), which the voice also calls before it starts a note. */
    void advance (float* mix, int position, int numSamples) noexcept;

    /** advance() for four voices at once, stepping their envelopes side by side. */
    static void advanceFour (const std::array<SineVoice*, 4>& four, float* mix, int position, int numSamples) noexcept;

    /** Adds the sound of the samples stepped since the last flush into their mix. */
    void flush() noexcept;

    /** Whether advance() has anything to step. */
    bool isStepping() const noexcept { return envelope.isActive(); }

    /** The note sounding, fading included, or −1 when the voice is free. */
    int playingNote() const noexcept { return note; }
    bool isActive() const noexcept { return note >= 0; }
    bool isKeyDown() const noexcept { return keyDown; }
    bool isPlayingButReleased() const noexcept { return isActive() && ! keyDown; }
    bool wasStartedBefore (const SineVoice& other) const noexcept { return startOrder < other.startOrder; }

private:
    /** Makes samples from position on continue the pending stretch, flushing it if they cannot. */
    void continueStretch (float* mix, int position) noexcept;

    int note = -1;
    bool keyDown = false;
    std::uint32_t startOrder = 0;

    SinePhasor oscillator;
    float level = 0.0f;
    ToneEnvelope envelope;

    std::array<float, maxChunk + 3> gains {}; ///< with the room renderFour() may write past a stretch
    float* pendingMix = nullptr;
    int pendingStart = 0, pendingEnd = 0;
};

/** The test tone's 16 voices, played without a lock and without touching the heap, so that
    the audio thread owns them alone.

    A note struck again fades out the voice that played it and starts another. When every voice
    is busy one is stolen: the oldest of the same note, else the oldest released one, else the
    oldest without a key down, else the oldest at all, each sparing the lowest and highest
    notes still held; then the highest, then the lowest.

    The voices are mixed into one mono buffer of up to SineVoice::maxChunk samples, which is
    added to every channel once it is full or the block ends. */
class ToneSynthesiser
{
public:
    static constexpr int maxVoices = 16;

    /** A new rate stops every note at once: the voices' steps hold for a whole note. */
    void setSampleRate (double newRate) noexcept;

    void noteOn (int midiNoteNumber, float velocity) noexcept;

    /** Fades out every voice of the note. */
    void noteOff (int midiNoteNumber) noexcept;

    /** With tail-off every sounding note fades out; without, every voice stops at once. */
    void allNotesOff (bool allowTailOff) noexcept;

    /** Steps the voices over [startSample, startSample + numSamples) of the output; their sound
        is in the output once finishVoices() has run. Note events may come between two calls. */
    void advanceVoices (juce::AudioBuffer<float>& output, int startSample, int numSamples) noexcept;

    /** Adds the voices' sound stepped so far into the output given to advanceVoices(). */
    void finishVoices (juce::AudioBuffer<float>& output) noexcept;

    const SineVoice& voice (int index) const noexcept { return voices[(size_t) index]; }

private:
    SineVoice& findVoiceFor (int midiNoteNumber) noexcept;
    SineVoice& findVoiceToSteal (int midiNoteNumber) noexcept;

    std::array<SineVoice, maxVoices> voices;
    double sampleRate = 0.0;
    std::uint32_t startsSoFar = 0;

    std::array<float, SineVoice::maxChunk> mix {}; ///< zero outside a window
    int mixStart = 0;                                ///< the output sample of mix[0]
    int mixLength = 0;
    bool mixSounding = false;
};
