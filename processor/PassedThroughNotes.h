#pragma once

#include <array>
#include <cstdint>

/** The notes that went through unchanged while bypassed and still sound downstream.

    Two sources (a keyboard and the on-screen keys) may hold the same note, so each note keeps
    a count of the keys holding it, and the notes are merged as a MIDI merger does: the note-on
    goes out when the first key goes down, the note-off when the last one comes up, so
    downstream every note pairs cleanly on its channel.
*/
class PassedThroughNotes
{
public:
    /** True when the note was not sounding yet, so its note-on goes out. */
    bool press (int channel, int note) noexcept
    {
        auto& count = at (channel, note);

        if (count < UINT8_MAX)
            ++count;

        return count == 1;
    }

    enum class Release
    {
        notPassed, ///< the note did not go through: the walk handles its key
        stillHeld, ///< another key still holds the note: nothing goes out
        last,      ///< the note-off goes out
    };

    Release release (int channel, int note) noexcept
    {
        auto& count = at (channel, note);

        if (count == 0)
            return Release::notPassed;

        return --count == 0 ? Release::last : Release::stillHeld;
    }

    /** Forgets the note, for the walk is about to strike it; true when it was sounding. Its
        keys' releases then end nothing. */
    bool forget (int channel, int note) noexcept
    {
        auto& count = at (channel, note);
        const bool sounding = count > 0;
        count = 0;
        return sounding;
    }

private:
    std::uint8_t& at (int channel, int note) noexcept
    {
        return counts[(size_t) (channel - 1) & 15][(size_t) note & 127];
    }

    std::array<std::array<std::uint8_t, 128>, 16> counts {};
};
