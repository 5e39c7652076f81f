/*
 * Checks how a blurred FigmaElement snapshots the siblings behind it. The tests cover a direct
 * captureBackground, painting that only asks for a capture which the message loop later runs,
 * dropping the backdrop when shown again, a panel deleted before its queued capture, and elements
 * with no parent or lying outside it. The fixture stacks three elements in one 60 by 40 parent: a
 * green full-size background, a half-blue blurred panel at (10, 10) sized 30 by 20, and a red
 * element covering columns 0 to 24 above the panel.
 */
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "ui/FigmaElement.h"

#include <gtest/gtest.h>

namespace
{
/** A green background, a blurred panel and a red element above it, side by side in one parent. */
class BackdropCapture : public testing::Test
{
protected:
    // Children are added in the order background, panel, above, so above is frontmost and overlaps
    // the panel's left 15 columns.
    void SetUp() override
    {
        parent.setBounds (0, 0, 60, 40);
        background.setBounds (parent.getLocalBounds());
        background.fillColour = juce::Colours::green;

        panel.layoutBounds = { 10, 10, 30, 20 };
        panel.setBounds (panel.layoutBounds);
        panel.hasBackgroundBlur = true;
        panel.backgroundBlur = 4.0f;
        panel.fillColour = juce::Colours::blue.withAlpha (0.5f);

        above.setBounds (0, 0, 25, 40);
        above.fillColour = juce::Colours::red;

        for (auto* e : { &background, &panel, &above })
            parent.addAndMakeVisible (e);
    }

    juce::Component parent;
    FigmaElement background, panel, above;
};

TEST_F (BackdropCapture, SnapshotsWhatLiesBehindWithEverythingAboveHidden)
{
    panel.captureBackground();

    ASSERT_EQ (panel.blurredBackground.getBounds(), juce::Rectangle<int> (30, 20));
    // Snapshot point (5, 10) is parent point (15, 20), under the red element. Reading plain green
    // there shows the red element was hidden during the capture.
    EXPECT_EQ (panel.blurredBackground.getPixelAt (5, 10).getARGB(), 0xff008000u); // green, not red or blue
    EXPECT_TRUE (panel.isVisible() && above.isVisible() && background.isVisible());
    // Visibility and the capturing flags are all restored once the capture ends.
    EXPECT_FALSE (panel.capturingBackground || above.capturingBackground);
}

TEST_F (BackdropCapture, PaintAsksForABackdropAndDrawsItOnceMade)
{
    // The first paint only requests a capture, which runs from the message loop.
    renderComponent (panel, panel.getLocalBounds());
    EXPECT_TRUE (panel.blurredBackground.isNull());

    pumpPendingMessages();
    ASSERT_TRUE (panel.blurredBackground.isValid());

    const auto drawn = renderComponent (panel, panel.getLocalBounds());
    // Green from the blurred backdrop shows through the half-transparent blue fill.
    EXPECT_GT (drawn.getPixelAt (15, 10).getGreen(), 0x30);
}

TEST_F (BackdropCapture, BecomingVisibleAgainDropsTheBackdrop)
{
    panel.captureBackground();
    ASSERT_TRUE (panel.blurredBackground.isValid());

    panel.setVisible (false);
    // Hiding the panel keeps the backdrop. Showing it again clears it, so the next paint captures
    // afresh.
    EXPECT_TRUE (panel.blurredBackground.isValid());
    panel.setVisible (true);
    EXPECT_TRUE (panel.blurredBackground.isNull());
}

TEST_F (BackdropCapture, APanelDeletedBeforeItsCaptureRunsIsLeftAlone)
{
    auto doomed = std::make_unique<FigmaElement>();
    doomed->layoutBounds = { 10, 10 };
    doomed->setBounds (doomed->layoutBounds);
    doomed->hasBackgroundBlur = true;
    parent.addAndMakeVisible (doomed.get());

    // Painting queues a capture. The element is then destroyed before the message loop runs it.
    renderComponent (*doomed, doomed->getLocalBounds());
    doomed.reset();
    pumpPendingMessages();

    // The queued capture must do nothing: the parent keeps its three children, and the element
    // above stays visible.
    EXPECT_EQ (parent.getNumChildComponents(), 3);
    EXPECT_TRUE (above.isVisible());
}

TEST_F (BackdropCapture, WithoutParentOrInsideTheParentNothingIsCaptured)
{
    FigmaElement orphan;
    orphan.layoutBounds = { 10, 10 };
    orphan.hasBackgroundBlur = true;
    orphan.captureBackground();
    EXPECT_TRUE (orphan.blurredBackground.isNull());

    // Wholly outside its parent: an empty backdrop, so that painting stops asking.
    panel.setTopLeftPosition (100, 100);
    panel.captureBackground();
    // A panel wholly outside its parent gets a 1 by 1 transparent image, which is valid and so
    // stops painting from asking again.
    EXPECT_EQ (panel.blurredBackground.getBounds(), juce::Rectangle<int> (1, 1));
    EXPECT_EQ (panel.blurredBackground.getPixelAt (0, 0).getAlpha(), 0);
}
} // namespace
