/*
 * draw and drawMask each find the area's size in device pixels. When the image is null or that
 * size is empty they draw nothing, and when the size is refused they draw directly. Otherwise
 * update makes sure a copy at that size exists, and blit lays it down with the context's scale
 * undone. The cache holds one copy, keyed by source, tint and size, so drawing different images in
 * turn through one object remakes the copy each time.
 */
#include "ui/DeviceScaledImage.h"

#include "ui/EffectLimits.h"

namespace
{
/** The size in device pixels of an area in component units. */
juce::Point<int> pixelSizeOf (const juce::Graphics& g, juce::Rectangle<int> area)
{
    // An area of 100 × 40 at a scale of 1.5 gives 150 × 60 device pixels.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    return { juce::roundToInt ((float) area.getWidth() * scale), juce::roundToInt ((float) area.getHeight() * scale) };
}
} // namespace

template <typename Render>
void DeviceScaledImage::update (const juce::Image& image, juce::Colour colour, juce::Point<int> size,
                                juce::Image::PixelFormat format, Render&& render)
{
    // isValid makes the first call build the copy even though the other fields compare equal.
    if (source == image && tint == colour && scaledSize == size && scaled.isValid())
        return;

    source = image;
    tint = colour;
    scaledSize = size;
    // Created cleared, so the transparent parts of the render stay transparent.
    scaled = juce::Image (format, size.x, size.y, true);

    juce::Graphics g (scaled);
    // High-quality resampling is paid once, here; blit only translates, so it uses low quality.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    render (g);
}

void DeviceScaledImage::draw (juce::Graphics& g, const juce::Image& image, juce::Rectangle<int> area)
{
    const auto size = pixelSizeOf (g, area);

    if (image.isNull() || size.x <= 0 || size.y <= 0)
        return;

    // Too large to keep a copy of: resampled on every paint instead.
    if (! effectlimits::fitsImage (size.x, size.y))
    {
        g.drawImage (image, area.getX(), area.getY(), area.getWidth(), area.getHeight(), 0, 0, image.getWidth(), image.getHeight());
        return;
    }

    // Already at device size: the image serves as the copy with no resampling.
    if (size == juce::Point<int> (image.getWidth(), image.getHeight()))
    {
        source = scaled = image;
        scaledSize = size;
    }
    else
    {
        // The default colour is the key here, so a later drawMask with the same image still
        // remakes the copy.
        update (image, {}, size, image.getFormat(), [&] (juce::Graphics& target)
        {
            target.drawImage (image, 0, 0, size.x, size.y, 0, 0, image.getWidth(), image.getHeight());
        });
    }

    blit (g, area);
}

void DeviceScaledImage::drawMask (juce::Graphics& g, const juce::Image& mask, juce::Point<int> origin, juce::Colour colour)
{
    // The mask is drawn at its own size, so the area is just its bounds moved to the origin.
    const auto area = mask.getBounds() + origin;
    const auto size = pixelSizeOf (g, area);

    if (mask.isNull() || size.x <= 0 || size.y <= 0)
        return;

    if (! effectlimits::fitsImage (size.x, size.y))
    {
        g.setColour (colour);
        g.drawImageAt (mask, origin.x, origin.y, true);
        return;
    }

    update (mask, colour, size, juce::Image::ARGB, [&] (juce::Graphics& target)
    {
        target.setColour (colour);
        // Stretches the mask's pixels to the device size; true fills its alpha with the current
        // colour.
        target.drawImageTransformed (mask, juce::AffineTransform::scale ((float) size.x / (float) mask.getWidth(),
                                                                         (float) size.y / (float) mask.getHeight()),
                                     true);
    });

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f); // the colour's own alpha is in the copy
    blit (g, area);
}

void DeviceScaledImage::blit (juce::Graphics& g, juce::Rectangle<int> area) const
{
    // Undoing the context's scale exactly leaves a pure translation, which the framework blits;
    // the copy's size differs from the area's by less than a device pixel.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Graphics::ScopedSaveState saved (g);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Shrinking by 1 / scale and then moving to the area's position cancels the context's scale.
    // The context is left with a whole translation, and the copy's pixels map one to one onto
    // device pixels.
    g.drawImageTransformed (scaled, juce::AffineTransform::scale (1.0f / scale).translated (area.getPosition().toFloat()));
}
