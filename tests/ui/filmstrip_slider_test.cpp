/*
 * Tests FilmstripSlider, a rotary slider over 0 to 1 whose value picks one of its frames, which
 * are bitmaps or drawables. Wheel builds a 16 × 60 slider from 128 one-colour bitmaps whose red
 * channel equals the frame index, so frameShown can tell which frame was painted from the red
 * value of one pixel. Pointer, built on that slider, sends presses, drags and wheel events for the
 * drag, ctrl-click and scroll tests.
 */
#include "editor/widgets/FilmstripSlider.h"
#include "support/Pointer.h"
#include "support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
/** 128 one-colour frames whose red channel is their index. */
juce::Array<juce::Image> numberedFrames()
{
    juce::Array<juce::Image> frames;

    for (int i = 0; i < 128; ++i)
    {
        juce::Image frame (juce::Image::ARGB, 4, 4, false);
        // The image is created uncleared (false), so each frame is filled explicitly; red values 0
        // to 127 fit in a uint8.
        frame.clear (frame.getBounds(), juce::Colour ((juce::uint8) i, 0, 0));
        frames.add (frame);
    }

    return frames;
}

/** A wheel of numbered bitmap frames, 16 × 60. */
struct Wheel
{
    Wheel() { slider.setBounds (0, 0, 16, 60); }

    int frameShown()
    {
        // Pixel (8, 30) is the centre of the 16 × 60 slider.
        return pixelAt (renderComponent (slider, slider.getLocalBounds()), 8, 30).getRed();
    }

    // Declared before pointer, so the slider is already constructed when Pointer is built on it.
    FilmstripSlider slider { numberedFrames(), 128 };
    Pointer pointer { slider };
};

TEST (FilmstripSlider, IsAPlainRotarySliderOverTheUnitRange)
{
    Wheel wheel;
    auto& s = wheel.slider;
    EXPECT_EQ (s.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
    EXPECT_EQ (s.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (s.getMinimum(), 0.0);
    EXPECT_EQ (s.getMaximum(), 1.0);
    EXPECT_EQ (s.getInterval(), 0.0);
    EXPECT_FALSE (s.isScrollWheelEnabled());
    EXPECT_EQ (&s.getLookAndFeel(), &s.laf);
    EXPECT_EQ (s.laf.owner, &s);
    EXPECT_EQ (s.frameImages.size(), 128);
    EXPECT_TRUE (s.frameDrawables.empty());
}

TEST (FilmstripSlider, ValuePicksTheFrame)
{
    // The values spread over frames 0 to 127, with 1.0 landing on the last frame, 127, rather than
    // past it.
    const std::pair<double, int> cases[] = { { 0.0, 0 }, { 0.25, 32 }, { 0.5, 64 }, { 1.0, 127 } };

    for (const auto& [value, frame] : cases)
    {
        Wheel wheel;
        wheel.slider.setValue (value, juce::dontSendNotification);
        EXPECT_EQ (wheel.frameShown(), frame) << value;
    }
}

TEST (FilmstripSlider, FrameIndexStaysInsideTheFramesThatExist)
{
    Wheel wheel;
    // Negative values give 0, value 1 gives the bound 99 itself, and a negative bound gives 0, so
    // the index never leaves the frames that exist.
    EXPECT_EQ (wheel.slider.frameIndexFor (-0.5f, 127), 0);
    EXPECT_EQ (wheel.slider.frameIndexFor (1.0f, 99), 99);
    EXPECT_EQ (wheel.slider.frameIndexFor (0.5f, -1), 0);
}

TEST (FilmstripSlider, VectorFramesAreDrawnAtTheirOwnSizeInTheSlider)
{
    // Each drawable is 8 × 8 inside a 16 × 60 slider; pixel (12, 12) lies outside that square, so
    // the frame is drawn at its own size and not scaled to the slider.
    std::vector<std::unique_ptr<juce::Drawable>> frames;

    for (int i = 0; i < 128; ++i)
    {
        auto frame = std::make_unique<juce::DrawableRectangle>();
        frame->setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0, 0, 8, 8)));
        frame->setFill (juce::Colour ((juce::uint8) i, 0, 0));
        frames.push_back (std::move (frame));
    }

    FilmstripSlider slider (std::move (frames), 128);
    slider.setBounds (0, 0, 16, 60);
    slider.setValue (0.25, juce::dontSendNotification);
    const auto image = renderComponent (slider, slider.getLocalBounds());
    EXPECT_EQ (pixelAt (image, 4, 4).getARGB(), 0xff200000u); // frame 32
    EXPECT_EQ (pixelAt (image, 12, 12).getAlpha(), 0);          // not stretched
}

TEST (FilmstripSlider, DraggingRightOrUpCoversTheRangeInTwoHundredPixels)
{
    Wheel wheel;
    // Moving 100 right and 100 up together is 200 pixels of travel, the full range, so the value
    // goes from 0 to 1.
    wheel.pointer.press ({ 8, 30 });
    wheel.pointer.dragBy (100, -100);
    EXPECT_EQ (wheel.slider.getValue(), 1.0);
    wheel.pointer.release();

    Wheel half;
    half.slider.setValue (0.5);
    half.pointer.press ({ 8, 30 });
    // Fifty pixels up is a quarter of the range: 0.5 + 50/200 = 0.75.
    half.pointer.dragBy (0, -50);
    EXPECT_DOUBLE_EQ (half.slider.getValue(), 0.75);
    half.pointer.dragBy (-20, 0);
    EXPECT_DOUBLE_EQ (half.slider.getValue(), 0.4);
}

TEST (FilmstripSlider, CtrlClickActsAsADoubleClickAndStartsNoDrag)
{
    Wheel wheel;
    wheel.slider.setValue (0.3);
    // A ctrl-press counts as a double-click; with no return value set it leaves 0.3, and the drag
    // that follows moves nothing.
    wheel.pointer.press ({ 8, 30 }, juce::ModifierKeys::ctrlModifier);
    wheel.pointer.dragBy (0, -100);
    wheel.pointer.release();
    EXPECT_DOUBLE_EQ (wheel.slider.getValue(), 0.3);

    // With a double-click value the press jumps to it.
    wheel.slider.setDoubleClickReturnValue (true, 0.9);
    wheel.pointer.press ({ 8, 30 }, juce::ModifierKeys::ctrlModifier);
    wheel.pointer.release();
    EXPECT_DOUBLE_EQ (wheel.slider.getValue(), 0.9);
}

TEST (FilmstripSlider, MouseWheelDoesNothing)
{
    Wheel wheel;
    wheel.slider.setValue (0.5);
    // The scroll wheel is disabled on this slider, so wheel events in both directions leave the
    // value at 0.5.
    wheel.pointer.wheel (1.0f);
    wheel.pointer.wheel (-1.0f);
    EXPECT_EQ (wheel.slider.getValue(), 0.5);
}
} // namespace
