#include "property/ScriptRunner.h"

#include <gtest/gtest.h>

namespace
{
constexpr int sequences = 3000;
constexpr int blocksPerSequence = 40;
} // namespace

TEST (NoStuckNotes, RandomSequencesLeaveNothingSounding)
{
    for (int seed = 1; seed <= sequences; ++seed)
    {
        std::mt19937 random ((unsigned) seed);
        const auto script = randomWalkScript (random, blocksPerSequence);
        const auto problem = runWalkScript (script);

        if (! problem.empty())
        {
            const auto small = shrink (script, [] (const WalkScript& s) { return ! runWalkScript (s).empty(); });
            FAIL() << "seed " << seed << ": " << problem << "\nsmallest failing script: \"" << toText (small)
                   << "\"\nwhich gives: " << runWalkScript (small);
        }
    }
}

/** Sequences that once failed, shrunk, kept so the faults they found stay fixed. */
class NoStuckNotesRegression : public testing::TestWithParam<const char*>
{
};

TEST_P (NoStuckNotesRegression, StaysFixed)
{
    EXPECT_EQ (runWalkScript (parseWalkScript (GetParam())), "");
}

INSTANTIATE_TEST_SUITE_P (Shrunk, NoStuckNotesRegression,
                          testing::Values (
                              // Auto walk switched off mid-walk, then the keys released in an order
                              // that leaves release mode 1 without the key that played.
                              "auto:1 on:60:1 | on:64:1 | off:60:1 | auto:0 | off:64:1",
                              // A release of a note that is not held, equal to a held walk pitch.
                              "transpose:3 on:91:1:12 | range:29:65 | off:94:1",
                              // A passed-through on-screen note ended by an all-notes-off.
                              "screen:32:1 bypass | cc:123:119:1",
                              // The same note struck on screen and on a keyboard while bypassed.
                              "screen:52:0 bypass | bypass on:52:1:93",
                              // The same note on two channels, pressed before and after the range moved.
                              "on:53:1:36 | range:55:72 | on:53:3:35"));

TEST (WalkScript, TextRoundTrip)
{
    const char* text = "on:60:1:100 cc:64:127:1 | | bypass restore:2";
    EXPECT_EQ (toText (parseWalkScript (text)), "on:60:1:100 cc:64:127:1 |  | bypass restore:2");
}
