/*
 * Lays auto-walk ticks out as sample offsets within one block, either on the host's quarter-note
 * grid or free running every so many samples. Both ways keep their progress in the caller's Clock.
 * Free running clears onGrid, so the next synced block rejoins the grid at the host's position. No
 * more than maxTicksPerBlock ticks come out of a block.
 */
#include "processor/AutoWalkClock.h"

#include <algorithm>
#include <cmath>

namespace autowalk
{
namespace
{
    int offsetInBlock (double samples, int numSamples) noexcept
    {
        // Offsets stay within [0, numSamples-1]; a block of no samples gives 0.
        return (int) std::clamp (samples, 0.0, (double) std::max (0, numSamples - 1));
    }

    double firstGridPointAtOrAfter (double ppq, double len) noexcept
    {
        // Tolerates rounding in the host's position, so a loop start on the grid gets its tick.
        constexpr double tolerance = 1.0e-9;
        // With len 0.5 and ppq 3.9999999999, ceil (8 - 1e-9) gives 8, so the tick at 4.0 still
        // falls in this block.
        return std::ceil (ppq / len - tolerance) * len;
    }

    double nextGridPoint (double lastStepPpq, double len) noexcept
    {
        // With len 1 and a last step at 3.0 the next tick is at 4.0. A grid joined at 2.6 also
        // goes on at 4.0, since 3.0 lies less than half a tick ahead.
        return std::ceil ((lastStepPpq + 0.5 * len) / len) * len;
    }
} // namespace

double noteLengthBeats (int speed, int unit) noexcept
{
    constexpr std::array<double, 6> lengths { 4.0, 2.0, 1.0, 0.5, 0.25, 0.125 };
    // Speed 3 with unit 2 gives 0.5 × 2/3, about 0.333 beats.
    const double straight = lengths[(size_t) std::clamp (speed, 0, 5)];

    switch (unit)
    {
        case 1:  return straight * 1.5;
        case 2:  return straight * 2.0 / 3.0;
        default: return straight;
    }
}

Ticks syncedTicks (Clock& clock, double startPpq, double endPpq, double len, int numSamples) noexcept
{
    Ticks ticks;

    if (! clock.onGrid)
    {
        clock.lastStepPpq = startPpq;
        clock.onGrid = true;
    }

    const bool movedBack = startPpq < clock.lastStepPpq - 0.5 * len;
    const bool jumpedAhead = nextGridPoint (clock.lastStepPpq, len) < startPpq - maxTicksPerBlock * len;

    if (movedBack || jumpedAhead)
        clock.lastStepPpq = firstGridPointAtOrAfter (startPpq, len) - len;

    const double span = endPpq - startPpq;

    for (double next = nextGridPoint (clock.lastStepPpq, len); next < endPpq && ! ticks.full(); next += len)
    {
        // The offset is the tick's fraction of the block's ppq span, scaled to samples.
        ticks.add (offsetInBlock ((next - startPpq) / span * numSamples, numSamples));
        clock.lastStepPpq = next;
    }

    return ticks;
}

Ticks freeRunningTicks (Clock& clock, double stepSamples, int numSamples) noexcept
{
    Ticks ticks;

    // Back on the host's grid later, the clock joins it afresh.
    clock.onGrid = false;

    // With 300-sample steps, 100 samples since the last tick and 512 samples in the block, ticks
    // fall at 200 and 500.
    double position = stepSamples - clock.samplesSinceStep;

    for (; position < numSamples && ! ticks.full(); position += stepSamples)
        ticks.add (offsetInBlock (position, numSamples));

    // Continuing that example, 12 samples have passed since the tick at 500. Without any tick the
    // count simply grows by numSamples.
    clock.samplesSinceStep = numSamples - (position - stepSamples);
    return ticks;
}
} // namespace autowalk
