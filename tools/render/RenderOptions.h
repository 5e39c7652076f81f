#pragma once

#include "Song.h"
#include "processor/KeyMap.h"

#include <juce_core/juce_core.h>

#include <optional>

/** What a render is asked to do. Unset fields leave the processor as its defaults or the saved
    state have it. */
struct RenderOptions
{
    struct AutoWalk
    {
        bool enabled;
        int speed; ///< the "autoWalkSpeed" parameter's value: 0 whole … 5 32nd
        int unit;  ///< the "autoWalkUnit" parameter's value: 0 straight, 1 dotted, 2 triplet
    };

    struct KeyRange
    {
        int low, high;
    };

    juce::File input, output;
    std::optional<juce::File> wav, state;
    int wavBits = 32;
    double sampleRate = 48000.0;
    int blockSize = 512;
    std::optional<int> transpose;
    std::optional<AutoWalk> autoWalk;
    std::optional<KeyRange> range;
    std::optional<keymap::PitchClassFlags> scale;
    std::optional<int> releaseMode;
    bool noOverlap = false;
    std::optional<double> tempo;
};

/** The accepted ranges, shared by the parser and the help text. */
namespace renderlimits
{
inline constexpr double lowestSampleRate = 8000.0, highestSampleRate = 384000.0;
inline constexpr int largestBlock = 8192;
// A file's tempo is a 24-bit count of microseconds per quarter note: 4 bpm is the slowest
// whole number that fits (15 000 000).
inline constexpr double slowestBpm = 4.0, fastestBpm = Song::fastestBpm;
inline constexpr double longestSongHours = 24.0;
} // namespace renderlimits
