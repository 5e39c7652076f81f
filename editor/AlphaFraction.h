#pragma once

#include <juce_graphics/juce_graphics.h>

/** The colour with a fractional alpha as a byte: 0 at or below 0, 255 at or above 1, else
    rounded. */
inline juce::Colour withAlphaFraction (juce::Colour colour, float alpha)
{
    if (alpha <= 0.0f)
        return colour.withAlpha ((juce::uint8) 0);

    return colour.withAlpha ((juce::uint8) (alpha >= 1.0f ? 255 : juce::roundToInt (alpha * 255.0f)));
}
