#include "fixture/EditorFixture.h"
#include "fixture/IgnoreXErrors.h"
#include "fixture/RepaintRecorder.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
// Painting through a clip anti-aliases the pixels along the clip's edge a few levels apart from
// a full painting; anything left unrepainted differs far more.
constexpr int clipEdgeTolerance = 8;
constexpr int frameMs = 16;       // the keyboard's animation tick
constexpr int framesPerStep = 16; // a walk step every 256 ms

/** Step keys around the anchor C4 (up 2, down 3, up 3, down 2 keys of C major), so the walk
    goes both ways and returns to where it began every four steps. */
constexpr int anchorKey = 60;
constexpr int stepKeys[] = { 64, 55, 65, 57 };

/** An open editor on a window that records its repaints, with the test tone on so the glow
    pulses, driven frame by frame on a clock of its own. */
class Walk
{
public:
    explicit Walk (int width) : fixture (width)
    {
        ignoreXErrors();
        fixture.processor.synthEnabled = true;
        fixture.keyboard().now = [this] { return clockMs; };
        fixture.tick(); // the first tick brings every control up to date
        recorder = std::make_unique<RepaintRecorder> (*fixture.editor);
    }

    /** One animation frame: the block's notes, the keyboard's tick and, every other frame, the
        editor's. Returns the area repainted. */
    juce::RectangleList<int> frame (const std::vector<ProcessorHarness::In>& notes = {})
    {
        fixture.harness.run (notes);
        clockMs += frameMs;

        if (fixture.keyboard().isAnimating())
            fixture.keyboard().animationTick();

        if (frameNumber++ % 2 == 0)
            fixture.tick();

        pumpPendingMessages();
        return recorder->paintFrame();
    }

    /** The notes of walk frame i: the anchor first, then a new step key every 256 ms. */
    static std::vector<ProcessorHarness::In> walkNotes (int i)
    {
        if (i % framesPerStep != 0)
            return {};

        const int step = i / framesPerStep;
        const auto key = [] (int s) { return stepKeys[s % (int) std::size (stepKeys)]; };

        if (step == 0)
            return { { 0, ProcessorHarness::on (anchorKey) }, { 1, ProcessorHarness::on (key (0)) } };

        return { { 0, ProcessorHarness::off (key (step - 1)) }, { 1, ProcessorHarness::on (key (step)) } };
    }

    EditorFixture fixture;
    double clockMs = 1000.0;
    int frameNumber = 0;
    std::unique_ptr<RepaintRecorder> recorder;
};

float areaOf (const juce::RectangleList<int>& list)
{
    float area = 0.0f;

    for (const auto& r : list)
        area += (float) r.getWidth() * (float) r.getHeight();

    return area;
}

class RepaintArea : public testing::TestWithParam<int>
{
};
} // namespace

// Whatever changes on screen while walking (keys, anchor, cursor, trail, indicators, glow,
// wheels) must lie inside what was repainted: the window's picture, built from the repainted
// areas alone, equals a full painting after every frame.
TEST_P (RepaintArea, EveryChangeOnScreenIsRepaintedWhileWalking)
{
    Walk walk (GetParam());
    constexpr int walkFrames = 6 * framesPerStep;

    for (int i = 0; i < walkFrames; ++i)
    {
        walk.frame (Walk::walkNotes (i));
        ASSERT_TRUE (samePixels (walk.recorder->screen(), walk.recorder->paintAll(), clipEdgeTolerance)) << "frame " << i;
    }

    // Letting go of every key, then the trail, the flashes and the glow fading out.
    const int lastStepKey = stepKeys[(walkFrames - 1) / framesPerStep % (int) std::size (stepKeys)];
    walk.frame ({ { 0, ProcessorHarness::off (anchorKey) }, { 1, ProcessorHarness::off (lastStepKey) } });

    for (int i = 0; i < 60; ++i)
    {
        walk.frame();
        ASSERT_TRUE (samePixels (walk.recorder->screen(), walk.recorder->paintAll(), clipEdgeTolerance)) << "fading frame " << i;
    }
}

// Only what moves is repainted: a walking frame repaints a small part of the window (the
// keyboard alone is a quarter of it), and a window with nothing moving repaints nothing.
TEST_P (RepaintArea, WalkingRepaintsLittleAndIdleNothing)
{
    Walk walk (GetParam());
    const auto window = (float) walk.fixture.editor->getWidth() * (float) walk.fixture.editor->getHeight();
    constexpr int walkFrames = 8 * framesPerStep;
    float walkingArea = 0.0f;

    for (int i = 0; i < walkFrames; ++i)
        walkingArea += areaOf (walk.frame (Walk::walkNotes (i)));

    EXPECT_LT (walkingArea / (float) walkFrames, 0.06f * window) << "mean share of the window repainted per frame";

    for (int i = 0; i < 60; ++i)
        walk.frame(); // the last glide, trail, flash and glow run out while the keys stay held

    for (int i = 0; i < 30; ++i)
        EXPECT_TRUE (walk.frame().isEmpty()) << "idle frame " << i;
}

// The lower bound: a walking frame that moves the cursor repaints both where it was and where
// it is now, so an editor that repaints too little (or nothing) fails here.
TEST_P (RepaintArea, AMovingCursorIsRepaintedWhereItWasAndWhereItIs)
{
    Walk walk (GetParam());
    auto& keyboard = walk.fixture.keyboard();
    const auto place = [&] { return walk.fixture.editor->getLocalPoint (&keyboard, keyboard.cursorPos).roundToInt(); };
    int movingFrames = 0;

    for (int i = 0; i < 4 * framesPerStep; ++i)
    {
        const auto shown = keyboard.cursorPos.x >= 0.0f;
        const auto was = place();
        const auto repainted = walk.frame (Walk::walkNotes (i));
        const auto is = place();

        if (! shown || keyboard.cursorPos.x < 0.0f || was == is)
            continue;

        ++movingFrames;
        EXPECT_TRUE (repainted.containsPoint (was)) << "frame " << i << ": the cursor's old place " << was.toString();
        EXPECT_TRUE (repainted.containsPoint (is)) << "frame " << i << ": the cursor's new place " << is.toString();
    }

    EXPECT_GE (movingFrames, 3) << "the cursor glided in too few frames to tell";
}

INSTANTIATE_TEST_SUITE_P (WindowWidths, RepaintArea, testing::Values (800, 1200));
