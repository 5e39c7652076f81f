#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** The message forms the walk sends. Channels are 1 … 16 and clamped into range, note numbers
    are masked to 7 bits and velocities clamped, so no field can spill into the status byte. */
namespace midimessages
{
juce::MidiMessage noteOn (int channel, int note, int velocity) noexcept;
juce::MidiMessage noteOff (int channel, int note) noexcept;
juce::MidiMessage allNotesOff (int channel) noexcept;

/** True for a controller change, read from the status byte without building a message. */
inline bool isController (const juce::MidiMessageMetadata& event) noexcept
{
    return event.numBytes > 0 && (event.data[0] & 0xf0) == 0xb0;
}
} // namespace midimessages
