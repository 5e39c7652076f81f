#pragma once

#include <array>

/** Lookups over the twelve enabled/disabled pitch classes of the key map. Pure functions. */
namespace keymap
{
using PitchClassFlags = std::array<bool, 12>;

/** Note mod 12 in 0 … 11, also for negative notes. */
int pitchClass (int note) noexcept;

/** The nearest note inside 0 … 127 whose pitch class is enabled; the upper one wins a tie. */
int nearestEnabledNote (const PitchClassFlags& enabled, int note) noexcept;

/** The nearest note in any range whose pitch class is enabled; upward wins a tie. */
int nearestEnabledPitchClass (const PitchClassFlags& enabled, int note) noexcept;

/** The note reached by moving |steps| enabled keys up or down from `from`; stops once it
    leaves −24 … 151, so callers see anything outside 0 … 127 as "no move". */
int stepEnabledKeys (const PitchClassFlags& enabled, int from, int steps) noexcept;

/** Number of enabled keys from `from` towards `to`, signed, at least one when they differ. */
int countEnabledSteps (const PitchClassFlags& enabled, int from, int to) noexcept;

/** The enabled pitch classes below each pitch class, and in the octave: counted once, they count
    the keys between any two notes without walking over them. */
struct EnabledCounts
{
    std::array<int, 13> below {};
};

EnabledCounts countEnabled (const PitchClassFlags& enabled) noexcept;

/** countEnabledSteps from counts made beforehand. */
int countEnabledSteps (const EnabledCounts& counts, int from, int to) noexcept;

/** The start-up map: C major. */
constexpr PitchClassFlags cMajor { true, false, true, false, true, true, false, true, false, true, false, true };
} // namespace keymap
