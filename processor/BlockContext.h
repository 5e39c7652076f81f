#pragma once

#include "processor/PluginProcessor.h"

#include <limits>

/** What every rule of one processBlock call needs: the output being built, the block length
    and the test-tone switch as read once at the start of the block. */
struct PluginProcessor::BlockContext
{
    MidiOutputStorage& out;
    int numSamples;
    bool synthOn;
    int firstTickPosition = 0; ///< no auto-walk tick before the key that restarted the clock
    int autoWalkNoteStart = -1; ///< where autoWalkNote began in this block; −1 before it

    /** Where a host's all-notes-off or all-sound-off ended a channel's notes in this block. The
        note pass sees them in time order, but the auto walk's ticks come after it. */
    struct ChannelSilenced
    {
        int channel, position;
    };

    std::array<ChannelSilenced, 16> silenced {};
    int numSilenced = 0;

    void noteSilenced (int channel, int position) noexcept
    {
        if (numSilenced < (int) silenced.size())
            silenced[(size_t) numSilenced++] = { channel, position };
    }

    /** The position of a silencing of the channel within [from, to], or −1. */
    int silencedWithin (int channel, int from, int to) const noexcept
    {
        for (int i = 0; i < numSilenced; ++i)
            if (silenced[(size_t) i].channel == channel && silenced[(size_t) i].position >= from && silenced[(size_t) i].position <= to)
                return silenced[(size_t) i].position;

        return -1;
    }

    /** Events always land inside the block, also for hosts that send positions beyond it or
        blocks of no samples. */
    int clamp (int position) const noexcept { return juce::jlimit (0, juce::jmax (0, numSamples - 1), position); }
};
