#pragma once

#include "Song.h"

#include <limits>
#include <vector>

/** The song's tempo map at a sample rate: converts between ticks, samples and the musical
    position a host reports. Every conversion starts from absolute positions, so nothing drifts
    over long files. */
class Timeline
{
public:
    Timeline (int ticksPerQuarter, const std::vector<Song::TempoChange>& changes, double sampleRate);

    struct Position
    {
        double ppq;
        double bpm;
    };

    double secondsAtTick (juce::int64 tick) const noexcept;
    juce::int64 sampleAtTick (juce::int64 tick) const noexcept;
    juce::int64 tickAtSample (juce::int64 sample) const noexcept;
    Position positionAtSample (juce::int64 sample) const noexcept;

    /** The first sample played at a new tempo after the given one; none is the largest int64. */
    juce::int64 nextTempoChangeAfter (juce::int64 sample) const noexcept;

    static constexpr juce::int64 never = std::numeric_limits<juce::int64>::max();

private:
    struct Segment
    {
        juce::int64 tick;
        double seconds;
        double secondsPerTick;
        juce::int64 firstSample; ///< the first sample at or after the segment's start
    };

    const Segment& segmentAtTick (juce::int64 tick) const noexcept;
    const Segment& segmentAtSample (juce::int64 sample) const noexcept;

    double ticksPerQuarter, sampleRate;
    std::vector<Segment> segments;
};
