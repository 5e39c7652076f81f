#pragma once

#include <juce_graphics/juce_graphics.h>

/** Draws one image of an element through a copy resampled once to the pixels of the context it
    is drawn into. The editor scales the whole layout, so without this every repaint would
    resample every bitmap, shadow and backdrop again; with it a repaint at the same scale is a
    blit of the copy, placed to the nearest device pixel (invisible on these soft images).
    The copy is remade when the image, the colour or the scale changes. */
class DeviceScaledImage
{
public:
    /** Draws an image stretched to the area (component units) at the context's opacity. */
    void draw (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area);

    /** Fills the colour through a single-channel mask drawn at its own size at the origin. */
    void drawMask (juce::Graphics& g, const juce::Image& mask, juce::Point<int> origin, juce::Colour colour);

private:
    /** Makes the copy for the current arguments unless it already exists. */
    template <typename Render>
    void update (const juce::Image& image, juce::Colour colour, juce::Point<int> size, juce::Image::PixelFormat format, Render&& render);

    void blit (juce::Graphics& g, juce::Rectangle<int> area) const;

    juce::Image source, scaled;
    juce::Colour tint;
    juce::Point<int> scaledSize;
};
