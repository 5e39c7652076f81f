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

    /** A note moving one key at a time, its pitch class kept alongside: a walk over many keys
        then costs no division per key. */
    struct MovingKey
    {
        explicit MovingKey (int start) noexcept : note (start), pitchClass (keymap::pitchClass (start)) {}

        void move (int direction) noexcept
        {
            note += direction;
            pitchClass += direction;
            pitchClass = pitchClass == 12 ? 0 : (pitchClass < 0 ? 11 : pitchClass);
        }

        bool isEnabledIn (const PitchClassFlags& enabled) const noexcept { return enabled[(size_t) pitchClass]; }

        int note, pitchClass;
    };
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
    MovingKey key (from);

    while (remaining > 0)
    {
        key.move (dir);

        if (key.note < lowestReach || key.note > highestReach)
            break;

        if (key.isEnabledIn (enabled))
            --remaining;
    }

    return key.note;
}

int countEnabledSteps (const PitchClassFlags& enabled, int from, int to) noexcept
{
    return countEnabledSteps (countEnabled (enabled), from, to);
}

EnabledCounts countEnabled (const PitchClassFlags& enabled) noexcept
{
    EnabledCounts counts;

    for (size_t i = 0; i < enabled.size(); ++i)
        counts.below[i + 1] = counts.below[i] + (enabled[i] ? 1 : 0);

    return counts;
}

int countEnabledSteps (const EnabledCounts& counts, int from, int to) noexcept
{
    const int distance = to - from;

    if (distance == 0)
        return 0;

    // Enabled keys below a note, from an octave boundary: whole octaves, then the rest.
    const auto enabledBelow = [&counts] (int note) {
        const int pc = pitchClass (note);
        return (note - pc) / 12 * counts.below[12] + counts.below[(size_t) pc];
    };

    // Upwards the keys after `from` up to `to`; downwards those from `to` to before `from`.
    const int count = distance > 0 ? enabledBelow (to + 1) - enabledBelow (from + 1) : enabledBelow (from) - enabledBelow (to);
    return (distance > 0 ? 1 : -1) * std::max (count, 1);
}
} // namespace keymap
