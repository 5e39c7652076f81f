#pragma once

#include "processor/SineSynth.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The test tone's note calls of one block, each kept with the sample position of the MIDI
    event it mirrors, so that every tone starts and stops on that sample whatever the block
    size. The calls are collected while the block's MIDI is built, in any order, and played
    into the synthesiser in time order while it renders. Never allocates.
*/
class ToneSchedule
{
public:
    enum class Kind : std::uint8_t
    {
        noteOn,
        noteOff,     ///< with tail-off
        allNotesOff, ///< with tail-off
    };

    struct Event
    {
        int position = 0;
        Kind kind = Kind::noteOn;
        int note = 0;
        float velocity = 0.0f;
    };

    static constexpr int capacity = 1024;

    /** Keeps the event for render(). A flood beyond capacity events never reorders a note's
        start and end: later note-ons are dropped, and the last event kept becomes an
        all-notes-off at the latest position seen, so no tone outlasts the block's last event. */
    void add (Event) noexcept;

    /** Renders [0, numSamples) of the buffer, starting each event at its position; then forgets
        the events. */
    void render (ToneSynthesiser&, juce::AudioBuffer<float>&, int numSamples) noexcept;

    void clear() noexcept { count = latestPosition = 0; }
    bool empty() const noexcept { return count == 0; }

private:
    static void apply (ToneSynthesiser&, const Event&) noexcept;
    void sortByPosition() noexcept;

    std::array<Event, capacity> events {};
    int count = 0;
    int latestPosition = 0; ///< of every event added since the last render, kept or not
};
