/*
 * Tests FigmaElement's interaction rules. frameForState maps a frame count and the hover, press
 * and toggle state to a frame. Further tests cover the enter, press, release and exit sequence
 * with its onClick reports, hover spreading to ancestors and to a hoverPartner, and vertical
 * dragging of a 128-frame element. Pointer drives synthetic mouse events at one element, while
 * Recorded keeps every onClick as the element and the reported value. The frame count decides the
 * behaviour: 2, 3, 4 and 6 follow state, 5 never changes with state, 1 only reports clicks, and
 * 128 is dragged continuously.
 */
#include "support/Pointer.h"
#include "ui/FigmaElement.h"
#include "ui/FrameTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
struct FrameCase
{
    int numFrames;
    bool hovered, pressed, on;
    // An empty value means the count has no state mapping, so the element keeps whatever frame it
    // shows.
    std::optional<int> expected;
};

class FrameTable : public testing::TestWithParam<FrameCase> {};

TEST_P (FrameTable, StateChoosesTheFrame)
{
    const auto& c = GetParam();
    EXPECT_EQ (frameForState (c.numFrames, c.hovered, c.pressed, c.on), c.expected)
        << c.numFrames << " frames, hovered " << c.hovered << ", pressed " << c.pressed << ", on " << c.on;
}

// With 6 frames the off and on frames pair up as normal 0 and 1, pressed 2 and 3, hovered 4 and 5.
// Pressing outranks hovering, so hovered, pressed and on gives 3. With 3 frames the toggle is
// ignored: pressed gives 1 and hovered alone gives 2.
INSTANTIATE_TEST_SUITE_P (Cases, FrameTable, testing::Values (
    FrameCase { 2, false, false, false, 0 }, FrameCase { 2, true, true, true, 1 },
    FrameCase { 3, false, false, true, 0 }, FrameCase { 3, false, true, false, 1 },
    FrameCase { 3, true, false, false, 2 }, FrameCase { 3, true, true, false, 1 },
    FrameCase { 4, false, false, false, 0 }, FrameCase { 4, false, true, true, 1 },
    FrameCase { 4, true, false, false, 2 }, FrameCase { 4, true, true, true, 3 },
    FrameCase { 5, true, true, true, std::nullopt },
    FrameCase { 6, false, false, false, 0 }, FrameCase { 6, false, false, true, 1 },
    FrameCase { 6, false, true, false, 2 }, FrameCase { 6, true, true, true, 3 },
    FrameCase { 6, true, false, false, 4 }, FrameCase { 6, true, false, true, 5 },
    FrameCase { 1, true, true, true, std::nullopt }, FrameCase { 128, true, true, true, std::nullopt }));

/** An element of the given frame count that records its callbacks. */
struct Recorded
{
    explicit Recorded (int frames)
    {
        element.numFrames = frames;
        element.setBounds (0, 0, 40, 20);
        // The lambda captures this, so every click lands in this object's vector.
        element.onClick = [this] (FigmaElement* e, float value) { clicks.push_back ({ e, value }); };
    }

    FigmaElement element;
    std::vector<std::pair<FigmaElement*, float>> clicks;
};

/** Enter, press, release and exit on one element, and what each step shows. */
struct ClickCase
{
    int numFrames;
    bool momentary, startsOn;
    // Frames read after each of the four pointer steps. toggleState and the reported value are
    // read after the release.
    int afterEnter, afterPress, afterRelease;
    bool onAfterRelease;
    float reported;
    int afterExit;
};

class ClickSequence : public testing::TestWithParam<ClickCase> {};

TEST_P (ClickSequence, FramesFollowHoverPressAndToggle)
{
    const auto& c = GetParam();
    Recorded element (c.numFrames);
    element.element.momentary = c.momentary;
    element.element.toggleState = c.startsOn;
    Pointer pointer (element.element);

    pointer.enter();
    EXPECT_EQ (element.element.currentFrame, c.afterEnter);
    pointer.press();
    EXPECT_EQ (element.element.currentFrame, c.afterPress);
    pointer.release();
    EXPECT_EQ (element.element.currentFrame, c.afterRelease);
    EXPECT_EQ (element.element.toggleState, c.onAfterRelease);
    ASSERT_EQ (element.clicks.size(), 1u);
    EXPECT_EQ (element.clicks[0], std::make_pair (&element.element, c.reported));
    pointer.exit();
    EXPECT_EQ (element.element.currentFrame, c.afterExit);
}

// Tracing the first case: entering shows hovered and off (4), and pressing shows pressed and off
// (2). Releasing flips the toggle on while still hovered (5) and reports 1. Leaving shows plain on
// (1).
INSTANTIATE_TEST_SUITE_P (Cases, ClickSequence, testing::Values (
    ClickCase { 6, false, false, 4, 2, 5, true, 1.0f, 1 },  // a toggle
    ClickCase { 6, true, false, 4, 2, 4, false, 0.0f, 0 },  // momentary: the editor keeps the state
    ClickCase { 6, true, true, 5, 3, 5, true, 1.0f, 1 },
    ClickCase { 3, false, false, 2, 1, 2, false, 0.0f, 0 }, // a push button never toggles
    ClickCase { 4, false, false, 2, 2, 3, true, 1.0f, 1 },
    ClickCase { 2, false, false, 0, 0, 1, true, 1.0f, 1 }));

TEST (ElementBehaviour, FiveFramesNeverChangeWithState)
{
    Recorded odd (5);
    // The frame is set by hand, since state never moves a 5-frame element.
    odd.element.currentFrame = 3;
    Pointer pointer (odd.element);
    pointer.enter();
    pointer.press();
    pointer.release();
    EXPECT_EQ (odd.element.currentFrame, 3);
    // The toggle never flips, despite a full click.
    EXPECT_FALSE (odd.element.toggleState);
}

TEST (ElementBehaviour, ReleaseCallsOnMouseUpInsteadOfOnClick)
{
    // Covers both a plain picture and a 6-frame toggle.
    for (const int frames : { 1, 6 })
    {
        Recorded element (frames);
        int mouseUps = 0;
        // Once onMouseUp is set, the release goes there and onClick is never called.
        element.element.onMouseUp = [&] (FigmaElement*, const juce::MouseEvent&) { ++mouseUps; };

        Pointer pointer (element.element);
        pointer.press();
        pointer.release();
        EXPECT_EQ (mouseUps, 1) << frames;
        EXPECT_TRUE (element.clicks.empty()) << frames;
    }
}

TEST (ElementBehaviour, ReleaseAfterLeavingStillFlipsTheToggle)
{
    Recorded toggle (6);
    Pointer pointer (toggle.element);

    pointer.enter();
    pointer.press();
    // Leaving while pressed clears both hover and press, so the element shows frame 0 before the
    // release.
    pointer.exit();
    EXPECT_FALSE (toggle.element.hovered);
    EXPECT_FALSE (toggle.element.pressed);
    EXPECT_EQ (toggle.element.currentFrame, 0);

    pointer.release();
    // The release still counts as a click: it flips the toggle, shows frame 1 and reports 1.
    EXPECT_TRUE (toggle.element.toggleState);
    EXPECT_EQ (toggle.element.currentFrame, 1);
    ASSERT_EQ (toggle.clicks.size(), 1u);
    EXPECT_EQ (toggle.clicks[0].second, 1.0f);
}

TEST (ElementBehaviour, ArtWithoutFramesOnlyReportsClicks)
{
    Recorded art (1);
    int downs = 0, drags = 0, doubles = 0;
    art.element.onMouseDown = [&] (FigmaElement*, const juce::MouseEvent&) { ++downs; };
    art.element.onMouseDrag = [&] (FigmaElement*, const juce::MouseEvent&) { ++drags; };
    art.element.onDoubleClick = [&] (FigmaElement*, const juce::MouseEvent&) { ++doubles; };

    Pointer pointer (art.element);
    pointer.enter();
    pointer.press();
    // A single-frame element never takes on the pressed or hovered state.
    EXPECT_FALSE (art.element.pressed);
    EXPECT_FALSE (art.element.hovered);
    pointer.dragBy (0, -30);
    pointer.release();
    pointer.doubleClick();

    EXPECT_EQ (downs, 1);
    EXPECT_EQ (drags, 1);
    EXPECT_EQ (doubles, 1);
    ASSERT_EQ (art.clicks.size(), 1u);
    // The down, drag and double-click callbacks each fire once. The one click reports 0, as
    // nothing toggles.
    EXPECT_EQ (art.clicks[0].second, 0.0f);
}

/** Elements on a parent standing in for the screen. Each exit carries where the pointer went;
    the real pointer is never moved, so tests running side by side on one display cannot
    disturb each other. */
class HoverTracking : public testing::Test
{
protected:
    // The screen is 400 by 200. The panel spans (10, 10) to (109, 109) and the partner spans (200,
    // 10) to (249, 59). The child sits inside the panel, and hoverPartner links it to the partner,
    // a sibling of the panel rather than an ancestor.
    void SetUp() override
    {
        screen.setBounds (0, 0, 400, 200);

        for (auto* e : { &panel, &partner })
        {
            e->numFrames = 6;
            screen.addAndMakeVisible (e);
        }

        panel.setBounds (10, 10, 100, 100);
        partner.setBounds (200, 10, 50, 50);
        child.numFrames = 3;
        child.setBounds (10, 10, 20, 20);
        panel.addAndMakeVisible (child);
        child.hoverPartner = &partner;
    }

    juce::Component screen;
    FigmaElement panel, partner, child;
};

TEST_F (HoverTracking, EnteringAChildHoversItsAncestorsAndPartner)
{
    // Entering the child marks the panel and the partner hovered too. Both show their hovered-off
    // frame 4.
    Pointer (child).enter();
    EXPECT_TRUE (child.hovered);
    EXPECT_TRUE (panel.hovered);
    EXPECT_EQ (panel.currentFrame, 4);
    EXPECT_TRUE (partner.hovered);
    EXPECT_EQ (partner.currentFrame, 4);
}

TEST_F (HoverTracking, LeavingKeepsHoverWhereThePointerStillIs)
{
    Pointer pointer (child);
    pointer.enter();
    panel.pressed = true;
    partner.pressed = true;

    // The panel still contains the pointer, so it keeps both its hover and its press.
    pointer.exitTo ({ 60, 60 }); // inside the panel, outside the partner
    EXPECT_FALSE (child.hovered);
    EXPECT_TRUE (panel.hovered);
    EXPECT_TRUE (panel.pressed);
    EXPECT_FALSE (partner.hovered);
    EXPECT_TRUE (partner.pressed); // a partner's press is its own business

    pointer.enter();
    // Once the pointer is outside the panel, both its hover and its press are cleared.
    pointer.exitTo ({ 220, 30 }); // inside the partner only
    EXPECT_FALSE (panel.hovered);
    EXPECT_FALSE (panel.pressed);
    EXPECT_TRUE (partner.hovered);
}

TEST_F (HoverTracking, ContainmentExcludesTheRightAndBottomEdges)
{
    Pointer pointer (child);
    pointer.enter();
    // x 110 is one past the panel's last column, so it counts as outside.
    pointer.exitTo ({ 110, 50 }); // the panel spans x 10 … 109
    EXPECT_FALSE (panel.hovered);
}

/** A continuous element without a slider, dragged from frame 0. */
struct Continuous : Recorded
{
    // 128 frames marks the element as continuous. Its height of 60 does not set the drag scale:
    // the full range is 200 units of drag whatever the height.
    Continuous() : Recorded (128), pointer (element) { element.setBounds (0, 0, 16, 60); }

    Pointer pointer;
};

TEST (ContinuousDrag, UpwardDragRaisesTheValueTwoHundredUnitsForTheRange)
{
    Continuous wheel;
    wheel.pointer.press ({ 8, 50 });
    EXPECT_TRUE (wheel.element.pressed);
    EXPECT_TRUE (wheel.clicks.empty());

    wheel.pointer.dragBy (0, -20);
    // 20 units up out of 200 is 0.1. The frame is 0.1 × 127 = 12.7, rounded to 13, and the value
    // reported is the unrounded 0.1.
    EXPECT_EQ (wheel.element.currentFrame, 13); // 0.1 × 127 = 12.7
    ASSERT_EQ (wheel.clicks.size(), 1u);
    EXPECT_FLOAT_EQ (wheel.clicks[0].second, 0.1f);

    wheel.pointer.dragBy (0, -20); // same frame: nothing
    // A report is sent only when the shown frame changes.
    EXPECT_EQ (wheel.clicks.size(), 1u);

    wheel.pointer.dragBy (0, -500);
    // The value clamps at 1, so a drag past the top shows frame 127 and reports 1.
    EXPECT_EQ (wheel.element.currentFrame, 127);
    EXPECT_EQ (wheel.clicks.back().second, 1.0f);

    wheel.pointer.release();
    EXPECT_FALSE (wheel.element.pressed);
    // The release clears the press without reporting again.
    EXPECT_EQ (wheel.clicks.size(), 2u);
}

TEST (ContinuousDrag, ShiftDragsFourTimesFiner)
{
    Continuous wheel;
    wheel.pointer.press ({ 8, 50 });
    wheel.pointer.dragBy (0, -20, juce::ModifierKeys::shiftModifier);
    // Shift makes the range 800 units, so 20 units gives 0.025.
    EXPECT_EQ (wheel.element.currentFrame, 3); // 0.025 × 127 = 3.175
    EXPECT_FLOAT_EQ (wheel.clicks.back().second, 0.025f);
}

TEST (ContinuousDrag, StartsFromTheFrameShownAndClampsAtZero)
{
    Continuous wheel;
    wheel.element.currentFrame = 127;
    wheel.pointer.press ({ 8, 10 });
    // The drag starts from the value of the frame shown, 127 / 127 = 1, and from the press's y.
    EXPECT_EQ (wheel.element.dragStartValue, 1.0f);
    EXPECT_EQ (wheel.element.dragStartY, 10);

    wheel.pointer.dragBy (0, 100); // half the range down
    EXPECT_EQ (wheel.element.currentFrame, 64); // 63.5 rounds to even
    wheel.pointer.dragBy (0, 1000);
    // The value clamps at 0 at the bottom.
    EXPECT_EQ (wheel.element.currentFrame, 0);
    EXPECT_EQ (wheel.clicks.back().second, 0.0f);
}
} // namespace
