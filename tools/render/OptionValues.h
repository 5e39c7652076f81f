#pragma once

#include "RenderOptions.h"

/** Strict readers for option values: the whole text must be the value, or there is none. */
namespace optionvalues
{
std::optional<int> wholeNumber (const juce::String& text);
std::optional<double> number (const juce::String& text);

/** "off", or SPEED[:UNIT] with SPEED the note value 1, 2, 4, 8, 16 or 32 and UNIT straight
    (the default), dotted or triplet. */
std::optional<RenderOptions::AutoWalk> autoWalk (const juce::String& text);

/** LOW:HIGH, two note numbers 0 … 127 with LOW ≤ HIGH. */
std::optional<RenderOptions::KeyRange> keyRange (const juce::String& text);

/** Twelve 0s and 1s, one per pitch class from C. */
/** Twelve 0s and 1s, one per pitch class from C, or a root and a scale's name: "Bb blues". */
std::optional<keymap::PitchClassFlags> scale (const juce::String& text);

/** The names --scale knows, in the table's order. */
juce::String scaleNames();
} // namespace optionvalues
