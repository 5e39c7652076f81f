/*
 * Caches a drawable frame as a device-resolution image aligned to device pixels and blits it on
 * repaint. The image is redrawn only when the frame, the scale or the component's offset between
 * device pixels changes.
 */
#include "ui/VectorSpriteCache.h"

#include "ui/DevicePixels.h"
#include "ui/EffectLimits.h"

void VectorSpriteCache::draw (juce::Graphics& g, const juce::Component& component, const juce::Drawable& frame, float opacity)
{
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto origin = deviceOriginFraction (component, scale);

    if (&frame != drawnFrame || scale != drawnScale || origin != drawnOrigin || picture.isNull())
    {
        const auto bounds = frame.getDrawableBounds().transformedBy (frame.getTransform());
        // One spare pixel on each side keeps antialiased edges. Scale 2 with bounds (0, 0, 10, 10)
        // at origin (0.5, 0) gives (-1, -1, 23, 22).
        area = (bounds * scale + origin).getSmallestIntegerContainer().expanded (1);

        // Too large to keep (a damaged layout): drawn straight each time instead.
        if (! effectlimits::fitsImage (area.getWidth(), area.getHeight()))
        {
            picture = {};
            frame.draw (g, opacity);
            return;
        }

        picture = juce::Image (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics p (picture);
        p.addTransform (juce::AffineTransform::scale (scale).translated (origin - area.getPosition().toFloat()));
        // The frame is drawn at full opacity, so a change of opacity only affects the blit and
        // never rebuilds the picture.
        frame.draw (p, 1.0f);
        drawnFrame = &frame;
        drawnScale = scale;
        drawnOrigin = origin;
    }

    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (opacity);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // This inverts the picture transform: it backs out the device-pixel offset, then divides by
    // the scale to return to component units.
    g.drawImageTransformed (picture, juce::AffineTransform::translation ((float) area.getX() - origin.x, (float) area.getY() - origin.y)
                                         .scaled (1.0f / scale));
}
