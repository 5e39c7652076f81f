#include "processor/KeyMap.h"

#include <algorithm>
#include <cstdlib>

namespace keymap
{
namespace
{
    bool isEnabled (const PitchClassFlags& enabled, int note) noexcept
    {
        return enabled[(size_t) pitchClass (note)];
    }
} // namespace

int pitchClass (int note) noexcept
{
    return ((note % 12) + 12) % 12;
}

int nearestEnabledNote (const PitchClassFlags& enabled, int note) noexcept
{
    const auto n = std::clamp (note, 0, 127);

    if (isEnabled (enabled, n))
        return n;

    for (int i = 1; i <= 12; ++i)
    {
        if (n + i <= 127 && isEnabled (enabled, n + i))
            return n + i;

        if (n - i >= 0 && isEnabled (enabled, n - i))
            return n - i;
    }

    return n;
}

int nearestEnabledPitchClass (const PitchClassFlags& enabled, int note) noexcept
{
    if (isEnabled (enabled, note))
        return note;

    for (int i = 1; i <= 12; ++i)
    {
        if (isEnabled (enabled, note + i))
            return note + i;

        if (isEnabled (enabled, note - i))
            return note - i;
    }

    return note;
}

int stepEnabledKeys (const PitchClassFlags& enabled, int from, int steps) noexcept
{
    if (steps == 0)
        return from;

    // The walk stops once it leaves this window, so a map with nothing enabled ends the loop.
    constexpr int lowestReach = -24, highestReach = 151;
    const int dir = steps > 0 ? 1 : -1;
    int remaining = std::abs (steps);

    while (remaining > 0)
    {
        from += dir;

        if (from < lowestReach || from > highestReach)
            break;

        if (isEnabled (enabled, from))
            --remaining;
    }

    return from;
}

int countEnabledSteps (const PitchClassFlags& enabled, int from, int to) noexcept
{
    const int distance = to - from;

    if (distance == 0)
        return 0;

    const int dir = distance > 0 ? 1 : -1;
    int count = 0;

    for (int i = 1; i <= std::abs (distance); ++i)
        if (isEnabled (enabled, from + i * dir))
            ++count;

    return dir * std::max (count, 1);
}
} // namespace keymap
