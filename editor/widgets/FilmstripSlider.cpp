/*
 * A slider drawn as one frame, picked by its 0 … 1 position, from a set of images or drawables.
 * Both constructors share setUp, which fixes the drag style and the range and installs the member
 * look-and-feel. That look-and-feel's drawRotarySlider reaches back to the slider through owner to
 * pick and draw the frame. Drawables are drawn in preference when both are present.
 */
#include "editor/widgets/FilmstripSlider.h"

FilmstripSlider::FilmstripSlider (juce::Array<juce::Image> frames, int frameCount)
    : frameImages (std::move (frames)),
      numFrames (frameCount)
{
    setUp();
}

FilmstripSlider::FilmstripSlider (std::vector<std::unique_ptr<juce::Drawable>> frames, int frameCount)
    : frameDrawables (std::move (frames)),
      numFrames (frameCount)
{
    setUp();
}

FilmstripSlider::~FilmstripSlider()
{
    // The look-and-feel is a member: detach it before it goes.
    setLookAndFeel (nullptr);
}

void FilmstripSlider::setUp()
{
    setSliderStyle (RotaryHorizontalVerticalDrag);
    setTextBoxStyle (NoTextBox, true, 0, 0);
    // The range is 0 … 1 with no interval, so the proportion passed to drawing equals the value.
    setRange (0.0, 1.0, 0.0);
    setScrollWheelEnabled (false);
    setMouseDragSensitivity (200);
    // drawRotarySlider draws nothing while owner is null, so owner is set before the look-and-feel
    // is installed.
    laf.owner = this;
    setLookAndFeel (&laf);
}

void FilmstripSlider::mouseDown (const juce::MouseEvent& e)
{
    // A press with Command held goes to the double-click handling instead of starting a drag.
    if (e.mods.isCommandDown())
        mouseDoubleClick (e);
    else
        Slider::mouseDown (e);
}

int FilmstripSlider::frameIndexFor (float proportion, int lastFrame) const
{
    // Scales the proportion over numFrames - 1 steps and clamps the result to 0 … lastFrame; for
    // example, 64 frames at 0.25 gives round(15.75) = 16, and a negative lastFrame gives 0.
    return juce::jlimit (0, juce::jmax (0, lastFrame), juce::roundToInt ((float) (numFrames - 1) * proportion));
}

void FilmstripSlider::LAF::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPosProportional,
                                             float, float, juce::Slider&)
{
    if (owner == nullptr)
        return;

    if (! owner->frameDrawables.empty())
    {
        // Drawables are placed at the slider's top-left at their own size and are not stretched to
        // width and height, unlike images.
        const auto index = owner->frameIndexFor (sliderPosProportional, (int) owner->frameDrawables.size() - 1);
        const juce::Graphics::ScopedSaveState saved (g);
        g.addTransform (juce::AffineTransform::translation ((float) x, (float) y));
        owner->frameDrawables[(size_t) index]->draw (g, 1.0f);
        return;
    }

    if (! owner->frameImages.isEmpty())
    {
        // Bounded by both numFrames and the images held, so a short array is never indexed past
        // its end.
        const auto last = juce::jmin (owner->numFrames - 1, owner->frameImages.size() - 1);
        const auto& frame = owner->frameImages.getReference (owner->frameIndexFor (sliderPosProportional, last));
        g.drawImage (frame, x, y, width, height, 0, 0, frame.getWidth(), frame.getHeight());
    }
}
