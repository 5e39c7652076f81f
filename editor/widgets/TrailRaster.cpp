/*
 * Draws the trail's strokes into a float buffer of premultiplied r, g, b, a and shows that buffer
 * with one image blit. begin sets the scale and sub-pixel origin and empties the stroke list.
 * addSegment turns each segment into device pixels, halo and core radii and alphas. draw bounds
 * all strokes, cuts that box to the context's clip, zeroes the buffer, runs rasterise over each
 * stroke in the order added, converts to bytes and draws the image. rasterise indexes the buffer
 * through the member area, so it must run only from draw, after area and the buffer are set.
 */
#include "editor/widgets/TrailRaster.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float coreWidthPerWidth = 7.0f;
constexpr float haloExtraWidth = 1.5f;
constexpr float haloAlphaFactor = 0.25f;
constexpr float coreAlphaFactor = 1.4f;

// #64c8ff, as fractions.
constexpr float coreRed = 100.0f / 255.0f, coreGreen = 200.0f / 255.0f, coreBlue = 1.0f;

/** The share of a pixel whose centre is a distance d from a stroke's middle line that a stroke of
    that half width covers, measured across the stroke's edge. */
inline float coverage (float d, float halfWidth)
{
    // The overlap of the pixel's span [d − 0.5, d + 0.5] with the stroke's [−halfWidth,
    // halfWidth]; with halfWidth 3, d = 0 gives 1, d = 3 gives 0.5 and d = 4 gives −0.5, clamped
    // to 0.
    return juce::jlimit (0.0f, 1.0f, std::min (halfWidth, d + 0.5f) - std::max (-halfWidth, d - 0.5f));
}
} // namespace

void TrailRaster::begin (float deviceScale, juce::Point<float> originFraction)
{
    scale = deviceScale;
    origin = originFraction;
    strokes.clear();
}

void TrailRaster::addSegment (juce::Point<float> p, juce::Point<float> q, float alpha, float width)
{
    // The halo's radius is half of core plus 1.5, so it shows 0.75 units on each side of the core;
    // with width 1, scale 2 and alpha 0.6 this stores halo radius 8.5, core radius 7, halo alpha
    // 0.15 and core alpha 0.84.
    const auto core = coreWidthPerWidth * width;
    strokes.push_back ({ p.x * scale + origin.x, p.y * scale + origin.y, q.x * scale + origin.x, q.y * scale + origin.y,
                         (core + haloExtraWidth) * 0.5f * scale, core * 0.5f * scale,
                         juce::jlimit (0.0f, 1.0f, alpha * haloAlphaFactor), juce::jmin (alpha * coreAlphaFactor, 1.0f) });
}

void TrailRaster::rasterise (const Stroke& s, juce::Rectangle<int> within)
{
    // A pixel more than the halo radius, so edge pixels with partial coverage are visited; the box
    // is cut to within so every index stays inside the buffer.
    const auto reach = s.haloRadius + 1.0f;
    const auto box = juce::Rectangle<float>::leftTopRightBottom (std::min (s.px, s.qx) - reach, std::min (s.py, s.qy) - reach,
                                                                 std::max (s.px, s.qx) + reach, std::max (s.py, s.qy) + reach)
                         .getSmallestIntegerContainer()
                         .getIntersection (within);

    const auto dx = s.qx - s.px, dy = s.qy - s.py;
    const auto lengthSquared = dx * dx + dy * dy;
    // Past half a pixel beyond the halo's edge a pixel is not covered at all.
    const auto untouched = (s.haloRadius + 0.5f) * (s.haloRadius + 0.5f);
    // A zero-length stroke gets 0 here, so t stays 0 and the distance is measured from p: a round
    // dot.
    const auto inverseLength = lengthSquared > 0.0f ? 1.0f / lengthSquared : 0.0f;

    for (int y = box.getY(); y < box.getBottom(); ++y)
    {
        // Start of this row inside the buffer, four floats per pixel, offset from the area's
        // top-left corner.
        auto* pixel = premultiplied.data() + 4 * ((size_t) (y - area.getY()) * (size_t) area.getWidth() + (size_t) (box.getX() - area.getX()));
        const auto vy = (float) y + 0.5f - s.py;

        for (int x = box.getX(); x < box.getRight(); ++x, pixel += 4)
        {
            // Distance from the pixel's centre to the stroke's middle line, ends rounded.
            const auto vx = (float) x + 0.5f - s.px;
            // The pixel centre projected onto the segment, clamped to its ends, so pixels beyond
            // an end measure to that end point and the caps come out round.
            const auto t = juce::jlimit (0.0f, 1.0f, (vx * dx + vy * dy) * inverseLength);
            const auto ex = vx - t * dx, ey = vy - t * dy;
            const auto distanceSquared = ex * ex + ey * ey;

            // At d ≥ halo radius + 0.5 coverage is zero or less, so the square root and blends are
            // skipped.
            if (distanceSquared >= untouched)
                continue;

            const auto d = std::sqrt (distanceSquared);

            // The halo, then the core, each laid over what is there.
            const auto halo = coverage (d, s.haloRadius) * s.haloAlpha;
            // The halo is black, so it only darkens the colour channels; alpha is blended
            // source-over.
            auto keep = 1.0f - halo;
            pixel[0] *= keep;
            pixel[1] *= keep;
            pixel[2] *= keep;
            pixel[3] = halo + pixel[3] * keep;

            // Source-over with the core colour premultiplied by its coverage times alpha; every
            // input is in 0 … 1, so each channel stays in 0 … 1.
            const auto core = coverage (d, s.coreRadius) * s.coreAlpha;
            keep = 1.0f - core;
            pixel[0] = core * coreRed + pixel[0] * keep;
            pixel[1] = core * coreGreen + pixel[1] * keep;
            pixel[2] = core * coreBlue + pixel[2] * keep;
            pixel[3] = core + pixel[3] * keep;
        }
    }
}

void TrailRaster::draw (juce::Graphics& g)
{
    if (strokes.empty())
        return;

    // Everything in device pixels from the picture's origin, limited to what the context shows.
    const auto clip = (g.getClipBounds().toFloat() * scale + origin).getSmallestIntegerContainer();
    juce::Rectangle<float> reach;

    for (const auto& s : strokes)
    {
        const auto r = s.haloRadius + 1.0f;
        reach = reach.getUnion (juce::Rectangle<float>::leftTopRightBottom (std::min (s.px, s.qx) - r, std::min (s.py, s.qy) - r,
                                                                            std::max (s.px, s.qx) + r, std::max (s.py, s.qy) + r));
    }

    area = reach.getSmallestIntegerContainer().getIntersection (clip);

    if (area.isEmpty())
        return;

    // All zeros: fully transparent before the first stroke.
    premultiplied.assign (4 * (size_t) area.getWidth() * (size_t) area.getHeight(), 0.0f);

    for (const auto& s : strokes)
        rasterise (s, area);

    // The image only grows and is reused; only its top-left area-sized part is written and drawn.
    if (image.getWidth() < area.getWidth() || image.getHeight() < area.getHeight())
        image = juce::Image (juce::Image::ARGB, std::max (area.getWidth(), image.getWidth()), std::max (area.getHeight(), image.getHeight()), false);

    {
        const juce::Image::BitmapData pixels (image, 0, 0, area.getWidth(), area.getHeight(), juce::Image::BitmapData::writeOnly);
        const auto* source = premultiplied.data();
        const auto byte = [] (float v) { return (juce::uint8) juce::roundToInt (v * 255.0f); };

        for (int y = 0; y < area.getHeight(); ++y)
        {
            for (int x = 0; x < area.getWidth(); ++x, source += 4)
                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))
                    ->setARGB (byte (source[3]), byte (source[0]), byte (source[1]), byte (source[2]));
        }
    }

    // The picture's pixels fall on the device's, so the framework copies them without resampling.
    const juce::Graphics::ScopedSaveState saved (g);
    g.setOpacity (1.0f);
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    // Back from device pixels to component units: shift by the area's corner less the origin
    // fraction, then divide by the scale.
    g.drawImageTransformed (image.getClippedImage ({ 0, 0, area.getWidth(), area.getHeight() }),
                            juce::AffineTransform::translation ((float) area.getX() - origin.x, (float) area.getY() - origin.y)
                                .scaled (1.0f / scale));
}
