#pragma once

#include <array>
#include <cstdint>

/** Counts, per channel and note, the note-ons that went through unchanged while bypassed, so
    that exactly as many note-offs follow them through and no other note-off does. Two sources
    (a keyboard and the on-screen keys) may strike the same note, hence counts, not flags. */
class PassedThroughNotes
{
public:
    void noteOn (int channel, int note) noexcept
    {
        auto& count = at (channel, note);

        if (count < UINT8_MAX)
            ++count;
    }

    /** True when a passed note-on is waiting for this note-off, which it then takes. */
    bool takeNoteOff (int channel, int note) noexcept
    {
        auto& count = at (channel, note);

        if (count == 0)
            return false;

        --count;
        return true;
    }

private:
    std::uint8_t& at (int channel, int note) noexcept
    {
        return counts[(size_t) (channel - 1) & 15][(size_t) note & 127];
    }

    std::array<std::array<std::uint8_t, 128>, 16> counts {};
};
