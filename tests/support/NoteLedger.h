#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <string>
#include <vector>

/** Follows the notes a stream of MIDI switches on and off, to prove that nothing hangs. */
class NoteLedger
{
public:
    void add (const juce::MidiMessage& message);

    /** Notes with more note-ons than note-offs, as "channel:note". */
    std::vector<std::string> sounding() const;

    /** Note-offs that arrived for a note that was not sounding. */
    int orphanNoteOffs() const noexcept { return orphans; }

private:
    std::array<std::array<int, 128>, 16> counts {};
    std::array<std::array<int, 128>, 16> silenced {};
    int orphans = 0;
};
