#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** A continuous control drawn as one frame of a sprite strip: value 0 … 1 picks the frame. The
    framework's rotary drag moves it (right or up raises it, 200 pixels span the range); the mouse
    wheel does nothing, and Ctrl+click acts as a double-click. */
class FilmstripSlider : public juce::Slider
{
public:
    /** Draws the frames only; everything else is the framework's look. */
    class LAF : public juce::LookAndFeel_V4
    {
    public:
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                               float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

        FilmstripSlider* owner = nullptr;
    };

    FilmstripSlider (juce::Array<juce::Image> frames, int frameCount);
    FilmstripSlider (std::vector<std::unique_ptr<juce::Drawable>> frames, int frameCount);
    ~FilmstripSlider() override;

    void mouseDown (const juce::MouseEvent&) override;

    /** The frame shown for a position 0 … 1, kept inside the frames available (at most
        lastFrame). */
    int frameIndexFor (float proportion, int lastFrame) const;

    juce::Array<juce::Image> frameImages;
    std::vector<std::unique_ptr<juce::Drawable>> frameDrawables;
    int numFrames = 0;
    LAF laf;

private:
    void setUp();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilmstripSlider)
};
