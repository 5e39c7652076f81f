#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <string>
#include <vector>

/** Follows the notes a stream of MIDI switches on and off, to prove that every note pairs
    cleanly on its channel: nothing hangs, nothing is struck while it sounds, no note-off comes
    for a note that is not sounding. */
class NoteLedger
{
public:
    void add (const juce::MidiMessage& message);

    /** Notes with more note-ons than note-offs, as "channel:note". */
    std::vector<std::string> sounding() const;

    /** Note-offs that arrived for a note that was not sounding. A note-off for a note an
        all-notes-off or all-sound-off already ended downstream is redundant, not an orphan. */
    int orphanNoteOffs() const noexcept { return orphans; }

    /** Note-ons for a note already sounding on that channel: downstream a cut or a doubled voice. */
    int doubledNoteOns() const noexcept { return doubled; }

    /** Everything that went wrong, or an empty string. */
    std::string problems() const;

private:
    std::array<std::array<int, 128>, 16> counts {};
    std::array<std::array<int, 128>, 16> silenced {};
    int orphans = 0;
    int doubled = 0;
};
