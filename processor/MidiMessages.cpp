/*
 * Builds the bytes of note-on, note-off and all-notes-off messages, putting channel 1 … 16 into
 * the low nibble of the status byte.
 */
#include "processor/MidiMessages.h"

#include <algorithm>

namespace midimessages
{
namespace
{
    juce::uint8 statusFor (int type, int channel) noexcept
    {
        // Channel 3 with 0x90 gives 0x92. Channel 0 clamps to 0x90 and channel 17 to 0x9f.
        return (juce::uint8) (type | std::clamp (channel - 1, 0, 15));
    }
} // namespace

ChannelMessage noteOn (int channel, int note, int velocity) noexcept
{
    return { statusFor (0x90, channel), (juce::uint8) (note & 0x7f), (juce::uint8) std::clamp (velocity, 0, 127) };
}

ChannelMessage noteOff (int channel, int note) noexcept
{
    return { statusFor (0x80, channel), (juce::uint8) (note & 0x7f), 0 };
}

ChannelMessage allNotesOff (int channel) noexcept
{
    constexpr int allNotesOffController = 123;
    return { statusFor (0xb0, channel), allNotesOffController, 0 };
}
} // namespace midimessages
