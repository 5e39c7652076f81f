#pragma once

#include "processor/AutoWalkClock.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** A Standard MIDI File as the renderer plays it: every track merged into one time line. */
struct Song
{
    struct Event
    {
        juce::int64 tick;
        juce::MidiMessage message;
    };

    struct TempoChange
    {
        juce::int64 tick;
        int microsecondsPerQuarter;
    };

    static constexpr int defaultMicrosecondsPerQuarter = 500000; ///< 120 bpm until the first change

    /** Faster tempi are refused: the plug-in ignores them, so its walk would drift off the file. */
    static constexpr double fastestBpm = autowalk::largestUsableBpm;

    int ticksPerQuarter = 480;
    std::vector<Event> events;             ///< what a host sends a plug-in: channel messages and sysex
    std::vector<Event> signatures;         ///< time and key signatures, kept for the output's tempo track
    std::vector<TempoChange> tempoChanges; ///< in time order
    juce::int64 endTick = 0;               ///< where the longest track ends
};
