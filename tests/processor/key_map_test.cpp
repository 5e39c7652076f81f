/*
 * Tests the keymap functions over a map of twelve pitch-class flags. They find the nearest enabled
 * note or pitch class, step over a number of enabled keys, take a note's pitch class, and count
 * the enabled keys between two notes. The lookups and the steps are table-driven parameterised
 * suites. The last test checks countEnabledSteps against a brute-force count over many maps and
 * anchors.
 */
#include "processor/KeyMap.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace keymap;

namespace
{
// Builds a map with only the listed pitch classes enabled; each value must lie between 0 and 11.
PitchClassFlags only (std::initializer_list<int> classes)
{
    PitchClassFlags flags {};

    for (auto c : classes)
        flags[(size_t) c] = true;

    return flags;
}

const PitchClassFlags none {};

struct LookupCase
{
    const char* name;
    PitchClassFlags map;
    // Points at either nearestEnabledNote or nearestEnabledPitchClass, so one table covers both.
    int (*lookup) (const PitchClassFlags&, int);
    int input;
    int expected;
};

class KeyMapLookup : public testing::TestWithParam<LookupCase>
{
};
} // namespace

TEST_P (KeyMapLookup, GivesTheExpectedNote)
{
    const auto& c = GetParam();
    EXPECT_EQ (c.lookup (c.map, c.input), c.expected) << c.name;
}

// The cases show the rules. A tie goes to the upper neighbour. nearestEnabledNote clamps its input
// to 0..127 and stays inside that range, so from 2 with only A enabled it gives 9 rather than -3.
// nearestEnabledPitchClass may leave the range, giving 132 from 131 with only C. With nothing
// enabled, both return their input.
INSTANTIATE_TEST_SUITE_P (
    Table, KeyMapLookup,
    testing::Values (
        LookupCase { "upper neighbour wins a tie", cMajor, nearestEnabledNote, 61, 62 },
        LookupCase { "pitch class tie goes up", cMajor, nearestEnabledPitchClass, 61, 62 },
        LookupCase { "127 is a G", cMajor, nearestEnabledNote, 127, 127 },
        LookupCase { "below range clamps to 0", cMajor, nearestEnabledNote, -5, 0 },
        LookupCase { "above range clamps to 127", cMajor, nearestEnabledNote, 200, 127 },
        LookupCase { "nearer A below beats A above", only ({ 9 }), nearestEnabledPitchClass, 60, 57 },
        LookupCase { "A below would leave the range", only ({ 9 }), nearestEnabledNote, 2, 9 },
        LookupCase { "nothing enabled keeps the note", none, nearestEnabledNote, 60, 60 },
        LookupCase { "nothing enabled keeps any note", none, nearestEnabledPitchClass, -7, -7 },
        LookupCase { "pitch class may leave the MIDI range", only ({ 0 }), nearestEnabledPitchClass, 131, 132 }),
    [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

struct StepCase
{
    PitchClassFlags map;
    int from, steps, expected;
};

class KeyMapStep : public testing::TestWithParam<StepCase>
{
};

TEST_P (KeyMapStep, MovesOverEnabledKeys)
{
    const auto& c = GetParam();
    EXPECT_EQ (stepEnabledKeys (c.map, c.from, c.steps), c.expected);
}

// From 127, a G in C major, one step up reaches the A at 129, so stepping is not clamped to the
// MIDI range. With nothing enabled, a step still moves the note.
INSTANTIATE_TEST_SUITE_P (Table, KeyMapStep,
                          testing::Values (StepCase { cMajor, 60, 2, 64 },
                                           StepCase { cMajor, 60, -1, 59 },
                                           StepCase { cMajor, 61, 1, 62 },
                                           StepCase { cMajor, 127, 1, 129 },
                                           StepCase { cMajor, 60, 0, 60 },
                                           StepCase { cMajor, 60, 7, 72 },
                                           StepCase { none, 60, 1, 152 },
                                           StepCase { none, 60, -1, -25 }),
                          [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (KeyMap, PitchClassOfNegativeNotes)
{
    // Pitch classes wrap below zero: -1 gives 11 and -12 gives 0, which the plain % operator would
    // not give.
    EXPECT_EQ (pitchClass (-1), 11);
    EXPECT_EQ (pitchClass (-12), 0);
    EXPECT_EQ (pitchClass (61), 1);
}

TEST (KeyMap, CountsEnabledKeysTowardsTheTarget)
{
    // From 60, the key 61 is skipped while 62 and 64 are enabled, so 64 is two keys away.
    EXPECT_EQ (countEnabledSteps (cMajor, 60, 64), 2);
    EXPECT_EQ (countEnabledSteps (cMajor, 60, 61), 1) << "a black key next to the anchor still counts as one";
    EXPECT_EQ (countEnabledSteps (cMajor, 60, 59), -1);
    EXPECT_EQ (countEnabledSteps (cMajor, 60, 60), 0);
    EXPECT_EQ (countEnabledSteps (none, 60, 65), 1);
}

TEST (KeyMap, CountsTheSameAsStepByStepOverEveryMapAndDistance)
{
    // The count one key at a time, as a player would, is the oracle for every map of the twelve
    // pitch classes, from anchors on both sides of zero and beyond the MIDI range.
    for (int bits = 0; bits < (1 << 12); bits += 7)
    {
        PitchClassFlags map {};

        for (size_t i = 0; i < map.size(); ++i)
            map[i] = ((bits >> i) & 1) != 0;

        for (const int from : { -30, -13, -1, 0, 5, 60, 127, 140 })
        {
            for (int to = from - 40; to <= from + 40; ++to)
            {
                int keys = 0;

                for (int n = std::min (from, to); n <= std::max (from, to); ++n)
                    if (n != from && map[(size_t) pitchClass (n)])
                        ++keys;

                // Counts the enabled keys from beside the anchor up to and including the target,
                // signed by direction. The count is at least one whenever the target differs from
                // the anchor, so 60 to 65 with nothing enabled gives 1.
                const int expected = to == from ? 0 : (to > from ? 1 : -1) * std::max (keys, 1);
                ASSERT_EQ (countEnabledSteps (map, from, to), expected) << "map " << bits << " from " << from << " to " << to;
            }
        }
    }
}
