#pragma once

#include <juce_core/juce_core.h>

/** Reading numbers out of parsed JSON without undefined conversions: a document may hold any
    number, and the framework's casts of out-of-range doubles are not defined. */
namespace jsonread
{
/** True for a JSON object; the framework's own test also accepts arrays. */
bool isObject (const juce::var& value);

/** The value truncated toward zero and saturated at the int range; 0 for missing or non-numeric
    values. */
int toInt (const juce::var& value);

/** The value as a 32-bit float, saturated at the float range; 0 for missing or non-numeric
    values. */
float toFloat (const juce::var& value);
} // namespace jsonread
