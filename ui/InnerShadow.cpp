#include "ui/InnerShadow.h"

#include "ui/EffectLimits.h"
#include "ui/JuceCompat.h"

#include <cstdlib>

juce::Image makeInnerShadow (const juce::Image& alpha, juce::Colour colour, int radius, juce::Point<int> offset)
{
    radius = juce::jlimit (1, effectlimits::maxShadowRadius, radius);

    const auto width = alpha.getWidth();
    const auto height = alpha.getHeight();
    const auto margin = juce::jmax (std::llabs ((long long) offset.x), std::llabs ((long long) offset.y)) + radius + 1;

    if (! effectlimits::fitsImage (width + 2 * margin, height + 2 * margin))
        return {};

    const auto p = (int) margin;

    // Opaque everywhere outside the art, and the art's holes inside it.
    juce::Image inverse (juce::Image::SingleChannel, width + 2 * p, height + 2 * p, false);
    inverse.clear (inverse.getBounds(), juce::Colours::white);

    const juce::Image::BitmapData art (alpha, juce::Image::BitmapData::readOnly);

    {
        const juce::Image::BitmapData inv (inverse, juce::Image::BitmapData::readWrite);

        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                *inv.getPixelPointer (x + p, y + p) = (juce::uint8) (255 - *art.getPixelPointer (x, y));
    }

    compat::applySingleChannelBoxBlurEffect (inverse, radius);

    juce::Image result (juce::Image::ARGB, width, height, true);
    const juce::Image::BitmapData inv (inverse, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData out (result, juce::Image::BitmapData::readWrite);
    const auto shadowAlpha = (float) colour.getAlpha();

    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Sampled against the offset, so the shadow lies along the edge the offset points away
            // from: the design tool's inset shadow, lit from the side the offset comes from.
            const auto sample = (float) *inv.getPixelPointer (x + p - offset.x, y + p - offset.y);
            const auto value = juce::jmin (255.0f, sample * (float) *art.getPixelPointer (x, y) * shadowAlpha / 65025.0f);

            if (const auto byte = (juce::uint8) value; byte != 0)
                out.setPixelColour (x, y, colour.withAlpha (byte));
        }
    }

    return result;
}
