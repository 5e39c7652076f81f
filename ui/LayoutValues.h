#pragma once

#include <juce_graphics/juce_graphics.h>

/** A layout colour: "#rrggbb" or "#aarrggbb" (any number of leading '#', non-hex characters
    skipped, the last eight digits counting), opaque unless it names its own alpha; transparent
    black for empty text. An alpha below 1 replaces the colour's alpha byte. */
juce::Colour parseLayoutColour (const juce::String& text, float alpha);

/** "CENTER" → centredTop, "RIGHT" → topRight, anything else → topLeft. */
juce::Justification parseAlignment (const juce::String& text);

/** A fraction as an alpha byte: 0 at or below 0, 255 at or above 1, else rounded. */
juce::uint8 alphaByte (float fraction);
