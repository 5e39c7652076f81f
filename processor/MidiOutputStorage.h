#pragma once

#include "processor/MidiMessages.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <limits>

/** Where each block's MIDI output is built, and how it reaches the host without allocating.

    The output is handed over by swapping storage with the host's buffer, which costs the same
    whatever the block holds. The host's storage comes back in exchange and may be too small
    (a VST3 host starts with 2 KB, the Standalone with none), so a second buffer prepared ahead
    takes over and the host's storage is parked. A host that keeps its buffer from block to
    block gives the first one back at the next swap, so no block ever grows a buffer.
*/
class MidiOutputStorage
{
public:
    /** Room for thousands of events in both buffers; allocates, so call off the audio thread. */
    void prepare();

    /** Empties the output for a new block. */
    void startBlock() noexcept;

    /** Adds one message at its place in time, after the events already at that position, exactly
        as juce::MidiBuffer::addEvent does. Most events come in time order: a channel message at
        or after the latest event is appended without the buffer's search from its start. */
    void add (const juce::uint8* bytes, int numBytes, int position);
    void add (const juce::MidiMessage& message, int position) { add (message.getRawData(), message.getRawDataSize(), position); }
    void add (const midimessages::ChannelMessage& message, int position) { addChannelMessage (message.data(), (int) message.size(), position); }

    /** Gives the built output to the host, taking the host's storage in exchange. */
    void handTo (juce::MidiBuffer& host) noexcept { host.swapWith (building); }

private:
    bool isOurs (const juce::MidiBuffer&) const noexcept;
    void addChannelMessage (const juce::uint8* bytes, int numBytes, int position);
    void append (const juce::uint8* bytes, int numBytes, int position);

    static constexpr int capacityBytes = 64 * 1024;

    juce::MidiBuffer building, spare;
    std::array<const juce::uint8*, 2> ourStorage {};
    int latestPosition = std::numeric_limits<int>::min(); ///< no event in the output lies later
};
