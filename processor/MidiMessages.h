#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <optional>

/** The message forms the walk sends. Channels are 1 … 16 and clamped into range, note numbers
    are masked to 7 bits and velocities clamped, so no field can spill into the status byte. */
namespace midimessages
{
/** The bytes of a three-byte channel message: the output takes them without a juce::MidiMessage. */
using ChannelMessage = std::array<juce::uint8, 3>;

ChannelMessage noteOn (int channel, int note, int velocity) noexcept;
ChannelMessage noteOff (int channel, int note) noexcept;
ChannelMessage allNotesOff (int channel) noexcept;

/** True for a controller change, read from its bytes without building a message. */
inline bool isController (const juce::uint8* bytes, int numBytes) noexcept
{
    return numBytes == 3 && (bytes[0] & 0xf0) == 0xb0;
}

inline bool isController (const juce::MidiMessageMetadata& event) noexcept
{
    return isController (event.data, event.numBytes);
}

/** True for a pitch-wheel message, read from its bytes. */
inline bool isPitchWheel (const juce::uint8* bytes, int numBytes) noexcept
{
    return numBytes == 3 && (bytes[0] & 0xf0) == 0xe0;
}

inline int pitchWheelValue (const juce::uint8* bytes) noexcept { return bytes[1] | (bytes[2] << 7); }

/** A note-on or note-off as read from its three bytes; a note-on of velocity 0 is a release. */
struct Key
{
    int channel, note, velocity;
    bool down;
};

inline std::optional<Key> readKey (const juce::uint8* bytes, int numBytes) noexcept
{
    if (numBytes != 3 || (bytes[0] & 0xe0) != 0x80)
        return std::nullopt;

    return Key { (bytes[0] & 0x0f) + 1, bytes[1], bytes[2], (bytes[0] & 0xf0) == 0x90 && bytes[2] != 0 };
}
} // namespace midimessages
