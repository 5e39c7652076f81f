#pragma once

#include "processor/PluginProcessor.h"

/** What every rule of one processBlock call needs: the output being built, the block length
    and the test-tone switch as read once at the start of the block. */
struct PluginProcessor::BlockContext
{
    juce::MidiBuffer& out;
    int numSamples;
    bool synthOn;
    int firstTickPosition = 0; ///< no auto-walk tick before the key that restarted the clock

    /** Events always land inside the block, also for hosts that send positions beyond it or
        blocks of no samples. */
    int clamp (int position) const noexcept { return juce::jlimit (0, juce::jmax (0, numSamples - 1), position); }
};
