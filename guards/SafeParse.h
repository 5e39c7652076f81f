#pragma once

#include <juce_core/juce_core.h>

/** Number reading for text that may come from anywhere: saved states, settings files, documents. */
namespace safeparse
{
/** Reads the decimal number at the start of text like the framework does (leading blanks and a
    sign allowed, stops at the first other character, 0 when there is no number), but saturates
    at the int range instead of overflowing. */
int leadingInt (juce::StringRef text) noexcept;

/** Reads the number at the start of text as the framework does (a decimal fraction and an
    exponent allowed), except that an exponent of ten or more digits, which would overflow the
    framework's reader, counts as nine nines: infinity or zero, as the framework gives for any
    exponent beyond a double's range. */
double leadingDouble (const juce::String& text);

/** The attribute read with leadingInt, or fallback when the attribute is missing. */
int intAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback);
} // namespace safeparse
