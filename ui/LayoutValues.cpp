/*
 * Turns layout-document text into drawing values: hex colours with an optional alpha override, and
 * alignment keywords into top-anchored justifications.
 */
#include "ui/LayoutValues.h"

juce::Colour parseLayoutColour (const juce::String& text, float alpha)
{
    if (text.isEmpty())
        return juce::Colour (0x00000000);

    // Prefixing "ff" makes six-digit text opaque, while eight digits push the prefix out, because
    // only the last eight hex digits count.
    auto colour = juce::Colour ((juce::uint32) ("ff" + text.trimCharactersAtStart ("#")).getHexValue32());

    if (alpha < 1.0f)
        colour = colour.withAlpha (alphaByte (alpha));

    return colour;
}

juce::Justification parseAlignment (const juce::String& text)
{
    if (text == "CENTER")
        return juce::Justification::centredTop;

    if (text == "RIGHT")
        return juce::Justification::topRight;

    return juce::Justification::topLeft;
}

juce::uint8 alphaByte (float fraction)
{
    if (fraction <= 0.0f)
        return 0;

    if (fraction >= 1.0f)
        return 255;

    return (juce::uint8) juce::roundToInt (fraction * 255.0f);
}
