/*
 * Tests the walk cursor: where it is first placed, how it glides to a new note with an eased
 * curve, the trail of points it lays and how they fade, how it is hidden, and the up and down
 * flashes of step keys. The fixture points the keyboard's clock at clockMs, and the tests drive
 * animationTick by hand. So every glide and fade depends only on how far the test moves that
 * clock. SetUp gives the keyboard note 60 through updateFromProcessor before each test.
 */
#include "fixture/EditorFixture.h"

#include <gtest/gtest.h>

namespace
{
/** The editor's keyboard on a clock the test moves. */
class WalkCursor : public testing::Test
{
protected:
    void SetUp() override
    {
        // Without this the keyboard would read real time, and the easing and fade checks below
        // could not land on exact fractions.
        kb.now = [this] { return clockMs; };
        notes.insert (60);
        kb.updateFromProcessor (notes, 60, -1, 0);
    }

    juce::Point<float> target (int note) const { return kb.findKey (note)->cursorTarget(); }

    /** One 16 ms animation tick. */
    void tick()
    {
        clockMs += 16.0;
        kb.animationTick();
    }

    // The cap of 1000 ends the loop, returning 1000, if the keyboard never goes idle.
    int ticksUntilIdle()
    {
        int ticks = 0;

        while (kb.isAnimating() && ticks < 1000)
        {
            tick();
            ++ticks;
        }

        return ticks;
    }

    // Declared before kb: members are initialised in declaration order, so kb binds to a keyboard
    // the fixture has already made.
    EditorFixture fixture;
    PianoKeyboard& kb = fixture.keyboard();
    double clockMs = 1000.0;
    NoteSet notes;
};
} // namespace

TEST_F (WalkCursor, TheFirstPlacementIsImmediate)
{
    kb.setCursorNote (60);
    EXPECT_EQ (kb.cursorPos, target (60));
    EXPECT_FALSE (kb.gliding);
    EXPECT_TRUE (kb.trail.empty());
    // For a white key: y = 46 + 70 × 0.8 = 102.
    EXPECT_EQ (target (60), juce::Point<float> (kb.findKey (60)->bounds.getCentreX(), 46.0f + 70.0f * 0.8f));
    EXPECT_NEAR (target (61).y, 42.871429f + 47.0f * 0.7f, 1.0e-4f) << "black keys take the cursor higher";
}

TEST_F (WalkCursor, TheSameNoteAgainDoesNothing)
{
    kb.setCursorNote (60);
    ticksUntilIdle();
    ASSERT_FALSE (kb.isAnimating());

    kb.setCursorNote (60);
    EXPECT_FALSE (kb.isAnimating());
}

TEST_F (WalkCursor, GlidesWithEaseOutAndLeavesAPixelSpacedTrail)
{
    kb.setCursorNote (60);
    ticksUntilIdle();
    const auto from = target (60), to = target (72);

    kb.setCursorNote (72);
    EXPECT_TRUE (kb.gliding);
    EXPECT_EQ (kb.cursorPos, from) << "the glide starts where the cursor was";
    ASSERT_EQ (kb.trail.size(), 1u);

    // Eased (2 - t) t: a quarter of the time covers 7/16 of the way.
    const struct
    {
        double ms;
        float fraction;
    } steps[] = { { 25.0, 7.0f / 16.0f }, { 50.0, 0.75f }, { 75.0, 15.0f / 16.0f }, { 100.0, 1.0f } };
    const auto start = clockMs;

    for (const auto& s : steps)
    {
        // The clock is set from start, not ticked, so each call lands exactly on a quarter of the
        // 100 ms glide the steps describe: at 25 ms, t = 0.25 and (2 − 0.25) × 0.25 = 7/16.
        clockMs = start + s.ms;
        kb.animationTick();
        EXPECT_NEAR (kb.cursorPos.x, from.x + (to.x - from.x) * s.fraction, 1.0e-3f) << s.ms;
    }

    EXPECT_FALSE (kb.gliding);
    EXPECT_EQ (kb.cursorPos, to);

    const auto travelled = from.getDistanceFrom (to);
    EXPECT_GT ((float) kb.trail.size(), travelled * 0.5f) << "about one point per pixel";
    EXPECT_LE ((float) kb.trail.size(), travelled + 1.0f);

    // Each tick's stretch is split into whole pixels: points are 1 to 2 pixels apart.
    for (size_t i = 1; i < kb.trail.size(); ++i)
    {
        const auto gap = juce::Point<float> (kb.trail[i - 1].x, kb.trail[i - 1].y).getDistanceFrom ({ kb.trail[i].x, kb.trail[i].y });
        EXPECT_GE (gap, 0.999f) << i;
        EXPECT_LT (gap, 2.0f) << i;
    }

    // The newest points were laid, and aged once, by the last glide tick: a point lives 43 ticks.
    int ticks = 1;

    while (! kb.trail.empty() && ticks < 100)
    {
        tick();
        ++ticks;
    }

    // 43 is the one ageing done by the glide plus 42 more ticks, the same lifetime
    // TrailPointsFadeByFixedSteps checks.
    EXPECT_EQ (ticks, 43);
    tick();
    EXPECT_FALSE (kb.isAnimating()) << "an idle keyboard stops its animation";
}

TEST_F (WalkCursor, TrailPointsFadeByFixedSteps)
{
    kb.setCursorNote (60);
    // Hiding the cursor straight after its first placement leaves a single point at note 60 and no
    // glide, so that one point's fade can be followed on its own.
    kb.setCursorNote (-1);
    ASSERT_EQ (kb.trail.size(), 1u);

    for (int i = 1; i <= 42; ++i)
    {
        tick();
        ASSERT_EQ (kb.trail.size(), 1u) << i;
        // After 42 ticks alpha is 0.6 − 0.588 = 0.012 and width is 0.16; the 43rd tick, where
        // alpha would reach −0.002, leaves no point.
        EXPECT_NEAR (kb.trail[0].alpha, 0.6f - 0.014f * (float) i, 1.0e-4f);
        EXPECT_NEAR (kb.trail[0].width, 1.0f - 0.02f * (float) i, 1.0e-4f);
    }

    tick();
    EXPECT_TRUE (kb.trail.empty());
}

TEST_F (WalkCursor, NoNoteHidesTheCursorAndLeavesOnePoint)
{
    // Each value starts from a cursor settled on 60. The ticksUntilIdle at the end empties the
    // trail, so the next round begins with none.
    for (const int hiddenBy : { -1, 120, 10 })
    {
        kb.setCursorNote (60);
        ticksUntilIdle();
        ASSERT_TRUE (kb.trail.empty());

        kb.setCursorNote (hiddenBy);
        // A hidden cursor is moved to a negative x rather than dropped.
        EXPECT_LT (kb.cursorPos.x, 0.0f) << hiddenBy;
        ASSERT_EQ (kb.trail.size(), 1u) << hiddenBy;
        EXPECT_EQ (juce::Point<float> (kb.trail[0].x, kb.trail[0].y), target (60)) << hiddenBy;
        EXPECT_TRUE (kb.isAnimating());
        ticksUntilIdle();
    }
}

TEST_F (WalkCursor, EachNewStepKeyFlashesItsDirectionOnce)
{
    // The sign of the last argument picks the flash: 2 flashes up, −3 down, and 0 neither.
    kb.updateFromProcessor (notes, 60, 64, 2);
    EXPECT_FLOAT_EQ (kb.getUpFlash(), 1.0f);
    EXPECT_FLOAT_EQ (kb.getDownFlash(), 0.0f);

    tick();
    EXPECT_NEAR (kb.getUpFlash(), 0.94f, 1.0e-5f);
    kb.updateFromProcessor (notes, 60, 64, 2);
    EXPECT_NEAR (kb.getUpFlash(), 0.94f, 1.0e-5f) << "the same step key does not flash again";

    int ticks = 1;

    while (kb.getUpFlash() > 0.0f && ticks < 100)
    {
        tick();
        ++ticks;
    }

    // The flash loses 0.06 a tick: after 16 ticks it is still 0.04, and on the 17th it reaches
    // zero.
    EXPECT_EQ (ticks, 17);

    kb.updateFromProcessor (notes, 60, 55, -3);
    EXPECT_FLOAT_EQ (kb.getDownFlash(), 1.0f);

    kb.updateFromProcessor (notes, 60, 57, 0);
    EXPECT_FLOAT_EQ (kb.getUpFlash(), 0.0f) << "no direction, no flash";
}
