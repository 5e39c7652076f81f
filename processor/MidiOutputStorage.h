#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>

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

    /** The empty buffer to build this block's output in. */
    juce::MidiBuffer& startBlock() noexcept;

    /** Gives the built output to the host, taking the host's storage in exchange. */
    void handTo (juce::MidiBuffer& host) noexcept { host.swapWith (building); }

private:
    bool isOurs (const juce::MidiBuffer&) const noexcept;

    static constexpr int capacityBytes = 64 * 1024;

    juce::MidiBuffer building, spare;
    std::array<const juce::uint8*, 2> ourStorage {};
};
