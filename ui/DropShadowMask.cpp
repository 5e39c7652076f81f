#include "ui/DropShadowMask.h"

#include "ui/EffectLimits.h"

#include <cmath>
#include <limits>
#include <vector>

namespace
{
/** An 8-bit plane kept in a plain buffer while it is filtered. */
struct Plane
{
    int width = 0, height = 0;
    std::vector<juce::uint8> pixels;

    Plane (int w, int h) : width (w), height (h), pixels ((size_t) w * (size_t) h, 0) {}

    juce::uint8& at (int x, int y) { return pixels[(size_t) y * (size_t) width + (size_t) x]; }
    juce::uint8 at (int x, int y) const { return pixels[(size_t) y * (size_t) width + (size_t) x]; }

    bool contains (long long x, long long y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

/** Art pixels: alpha 0 and 1 count as empty. */
bool isArt (juce::uint8 alpha) { return alpha > 1; }

Plane thresholded (const juce::Image::BitmapData& alpha, int padding)
{
    Plane plane (alpha.width + 2 * padding, alpha.height + 2 * padding);

    for (int y = 0; y < alpha.height; ++y)
        for (int x = 0; x < alpha.width; ++x)
            plane.at (x + padding, y + padding) = isArt (*alpha.getPixelPointer (x, y)) ? 255 : 0;

    return plane;
}

/** Every pixel becomes the largest value within a disc of the given radius around it. The
    plane holds only 0 and 255, so a pixel is set when some art pixel lies within the disc:
    row by row, within the disc's half-width at that row's distance. */
void dilate (Plane& plane, int radius)
{
    constexpr int far = std::numeric_limits<int>::max() / 2;
    std::vector<int> nearestInRow ((size_t) plane.width * (size_t) plane.height, far);
    const auto nearest = [&] (int x, int y) -> int& { return nearestInRow[(size_t) y * (size_t) plane.width + (size_t) x]; };

    for (int y = 0; y < plane.height; ++y)
    {
        for (int x = 0, last = -far; x < plane.width; ++x)
        {
            if (plane.at (x, y) == 255)
                last = x;

            nearest (x, y) = x - last;
        }

        for (int x = plane.width - 1, next = far; x >= 0; --x)
        {
            if (plane.at (x, y) == 255)
                next = x;

            nearest (x, y) = juce::jmin (nearest (x, y), next - x);
        }
    }

    std::vector<int> halfWidth ((size_t) (2 * radius + 1));

    for (int dy = -radius; dy <= radius; ++dy)
        halfWidth[(size_t) (dy + radius)] = (int) std::floor (std::sqrt ((double) (radius * radius - dy * dy)));

    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            for (int dy = juce::jmax (-radius, -y); dy <= juce::jmin (radius, plane.height - 1 - y); ++dy)
                if (nearest (x, y + dy) <= halfWidth[(size_t) (dy + radius)])
                {
                    plane.at (x, y) = 255;
                    break;
                }
}

/** One pass of a normalised kernel along rows or along columns, edges clamped. */
Plane convolved (const Plane& source, const std::vector<float>& weights, bool alongRows)
{
    Plane result (source.width, source.height);
    const int k = (int) weights.size() / 2;
    const int length = alongRows ? source.width : source.height;
    const int lines = alongRows ? source.height : source.width;
    const auto pixel = [alongRows] (auto& plane, int line, int i) -> decltype (auto)
    {
        return alongRows ? plane.at (i, line) : plane.at (line, i);
    };

    // Each line is copied with k edge pixels repeated on both sides, so the kernel never needs
    // a bounds test.
    std::vector<float> padded ((size_t) (length + 2 * k));

    for (int line = 0; line < lines; ++line)
    {
        for (int i = -k; i < length + k; ++i)
            padded[(size_t) (i + k)] = (float) pixel (source, line, juce::jlimit (0, length - 1, i));

        for (int i = 0; i < length; ++i)
        {
            const float* window = padded.data() + i;
            float sum = 0.0f;

            for (size_t t = 0; t < weights.size(); ++t)
                sum += weights[t] * window[t];

            pixel (result, line, i) = (juce::uint8) juce::jlimit (0, 255, juce::roundToInt (sum));
        }
    }

    return result;
}

std::vector<float> gaussianWeights (float sigma, int k)
{
    std::vector<float> weights ((size_t) (2 * k + 1));
    float total = 0.0f;

    for (int i = 0; i <= 2 * k; ++i)
    {
        const auto d = (float) (i - k);
        weights[(size_t) i] = std::exp (-d * d / (2.0f * sigma * sigma));
        total += weights[(size_t) i];
    }

    for (auto& w : weights)
        w /= total;

    return weights;
}

juce::Image toImage (const Plane& plane)
{
    juce::Image image (juce::Image::SingleChannel, plane.width, plane.height, false);
    const juce::Image::BitmapData out (image, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < plane.height; ++y)
        for (int x = 0; x < plane.width; ++x)
            *out.getPixelPointer (x, y) = plane.at (x, y);

    return image;
}
} // namespace

DropShadowMask makeDropShadowMask (const juce::Image& alpha, int radius, int spread, juce::Point<int> offset)
{
    radius = juce::jlimit (1, effectlimits::maxShadowRadius, radius);
    spread = juce::jlimit (0, effectlimits::maxShadowSpread, spread);

    const float sigma = (float) radius * 0.5f;
    const int k = (int) std::ceil (3.0f * sigma);
    const int padding = spread + 2 + k;

    const juce::Image::BitmapData art (alpha, juce::Image::BitmapData::readOnly);
    auto mask = thresholded (art, padding);

    if (spread > 0)
        dilate (mask, spread);

    if (sigma >= 0.5f)
    {
        const auto weights = gaussianWeights (sigma, k);
        mask = convolved (convolved (mask, weights, true), weights, false);
    }

    // The shadow is drawn shifted by the offset; clear it wherever the art covers it.
    for (int y = 0; y < art.height; ++y)
    {
        for (int x = 0; x < art.width; ++x)
        {
            const auto mx = (long long) x + padding - offset.x;
            const auto my = (long long) y + padding - offset.y;

            if (isArt (*art.getPixelPointer (x, y)) && mask.contains (mx, my))
                mask.at ((int) mx, (int) my) = 0;
        }
    }

    return { toImage (mask), padding };
}
