#pragma once

#include <array>
#include <cstddef>

/** The tick grid of the auto walk: where in a block the next ticks fall, synced to the host's
    musical position or free running on a tempo. Pure arithmetic on the clock's two values. */
namespace autowalk
{
inline constexpr int maxTicksPerBlock = 16;

/** Faster tempi from a host are ignored: the clock keeps the last tempo up to this. */
inline constexpr double largestUsableBpm = 1.0e4;

/** Tick length in quarter notes for the speed (0 whole … 5 32nd) and unit (1 dotted, 2 triplet). */
double noteLengthBeats (int speed, int unit) noexcept;

struct Ticks
{
    std::array<int, maxTicksPerBlock> offsets {};
    int count = 0;

    void add (int offset) noexcept
    {
        if (count < maxTicksPerBlock)
            offsets[(std::size_t) count++] = offset;
    }

    bool full() const noexcept { return count == maxTicksPerBlock; }
};

struct Clock
{
    /** Whether lastStepPpq holds a position on the host's grid. It is a flag of its own
        because every position is a real one: a count-in plays from negative positions. */
    bool onGrid = false;
    double lastStepPpq = 0.0;    ///< position of the latest synced tick, or where the grid was joined
    double samplesSinceStep = 0; ///< samples since the latest free-running tick
};

/** Ticks on the grid of multiples of len between startPpq and endPpq (exclusive), a tick being
    due at least half a tick after the previous one; a clock that is not on the grid yet joins
    it at startPpq. Deliberately, a position that moved back by more than half a tick (a loop)
    or jumped forward past more than a block's worth of ticks rejoins the grid at the new
    position: catching up would fire a burst of stale ticks, and going on from the old one
    would leave the walk silent until the grid came round again. Needs endPpq > startPpq. */
Ticks syncedTicks (Clock& clock, double startPpq, double endPpq, double len, int numSamples) noexcept;

/** Ticks every stepSamples samples, counting on from the previous block. Needs stepSamples > 0. */
Ticks freeRunningTicks (Clock& clock, double stepSamples, int numSamples) noexcept;
} // namespace autowalk
