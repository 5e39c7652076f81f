#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

/** The message forms the walk sends. Channels are 1 … 16 and clamped into range, note numbers
    are masked to 7 bits and velocities clamped, so no field can spill into the status byte. */
namespace midimessages
{
/** The bytes of a three-byte channel message: the output takes them without a juce::MidiMessage. */
using ChannelMessage = std::array<juce::uint8, 3>;

ChannelMessage noteOn (int channel, int note, int velocity) noexcept;
ChannelMessage noteOff (int channel, int note) noexcept;
ChannelMessage allNotesOff (int channel) noexcept;

/** True for a controller change, read from the status byte without building a message. */
inline bool isController (const juce::MidiMessageMetadata& event) noexcept
{
    return event.numBytes > 0 && (event.data[0] & 0xf0) == 0xb0;
}
} // namespace midimessages
