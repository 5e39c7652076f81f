/*
 * Builds one segment per distinct tempo-change tick, each holding its start tick, start time,
 * seconds per tick and first sample; the first is tick 0 at the default tempo. Each lookup
 * binary-searches the segments by tick or by sample, then interpolates linearly from that
 * segment's absolute start. nextTempoChangeAfter uses the same sample order to give play its block
 * boundaries.
 */
#include "Timeline.h"

#include <algorithm>
#include <cmath>

Timeline::Timeline (int ticks, const std::vector<Song::TempoChange>& changes, double rate)
    : ticksPerQuarter (ticks), sampleRate (rate)
{
    // At 500000 µs per quarter and 480 ticks per quarter, a tick lasts 0.5 / 480 ≈ 0.00104167 s.
    const auto secondsPerTick = [this] (int micros) { return micros * 1.0e-6 / ticksPerQuarter; };

    segments.push_back ({ 0, 0.0, secondsPerTick (Song::defaultMicrosecondsPerQuarter), 0 });

    for (const auto& change : changes)
    {
        auto& last = segments.back();

        // Several changes at one tick: the last one holds.
        if (change.tick == last.tick)
        {
            // A change at tick 0 lands here and replaces the default tempo.
            last.secondsPerTick = secondsPerTick (change.microsecondsPerQuarter);
            continue;
        }

        // With the default tempo and a change at tick 960 at 480 ticks per quarter, seconds = 960
        // × 0.00104167 = 1.0, and firstSample at 48 kHz is 48000.
        const double seconds = last.seconds + (double) (change.tick - last.tick) * last.secondsPerTick;
        // Rounding up makes firstSample the first sample at or after the change, even when the
        // change falls between samples.
        segments.push_back ({ change.tick, seconds, secondsPerTick (change.microsecondsPerQuarter),
                              (juce::int64) std::ceil (seconds * sampleRate) });
    }
}

const Timeline::Segment& Timeline::segmentAtTick (juce::int64 tick) const noexcept
{
    // The search starts past the first segment, so next - 1 is always a valid segment, and ticks
    // before 0 fall in the first one.
    const auto next = std::upper_bound (segments.begin() + 1, segments.end(), tick,
                                        [] (juce::int64 t, const Segment& s) { return t < s.tick; });
    return *(next - 1);
}

const Timeline::Segment& Timeline::segmentAtSample (juce::int64 sample) const noexcept
{
    // The same search by first sample, so a sample before a change's firstSample belongs to the
    // segment before it.
    const auto next = std::upper_bound (segments.begin() + 1, segments.end(), sample,
                                        [] (juce::int64 s, const Segment& segment) { return s < segment.firstSample; });
    return *(next - 1);
}

double Timeline::secondsAtTick (juce::int64 tick) const noexcept
{
    const auto& segment = segmentAtTick (tick);
    return segment.seconds + (double) (tick - segment.tick) * segment.secondsPerTick;
}

juce::int64 Timeline::sampleAtTick (juce::int64 tick) const noexcept
{
    // Rounds to the nearest sample, from the absolute seconds, never from a previous result.
    return std::llround (secondsAtTick (tick) * sampleRate);
}

juce::int64 Timeline::tickAtSample (juce::int64 sample) const noexcept
{
    const auto& segment = segmentAtSample (sample);
    // The inverse of sampleAtTick within one segment, rounded to the nearest tick.
    return segment.tick + std::llround (((double) sample / sampleRate - segment.seconds) / segment.secondsPerTick);
}

Timeline::Position Timeline::positionAtSample (juce::int64 sample) const noexcept
{
    const auto& segment = segmentAtSample (sample);
    // Left unrounded, so the host sees fractional quarter notes between ticks.
    const double ticks = (double) segment.tick + ((double) sample / sampleRate - segment.seconds) / segment.secondsPerTick;
    // 0.00104167 s per tick × 480 ticks = 0.5 s per quarter, so 60 / 0.5 gives 120 bpm.
    return { ticks / ticksPerQuarter, 60.0 / (segment.secondsPerTick * ticksPerQuarter) };
}

juce::int64 Timeline::nextTempoChangeAfter (juce::int64 sample) const noexcept
{
    // Searches from the first segment and needs firstSample strictly greater, so for sample 0 the
    // first segment (firstSample 0) is passed over and the next change is returned.
    const auto next = std::upper_bound (segments.begin(), segments.end(), sample,
                                        [] (juce::int64 s, const Segment& segment) { return s < segment.firstSample; });
    return next == segments.end() ? never : next->firstSample;
}
