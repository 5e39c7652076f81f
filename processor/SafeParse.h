#pragma once

#include <juce_core/juce_core.h>

/** Integer reading for saved states and settings files, which may come from anywhere. */
namespace safeparse
{
/** Reads the decimal number at the start of text like the framework does (leading blanks and a
    sign allowed, stops at the first other character, 0 when there is no number), but saturates
    at the int range instead of overflowing. */
int leadingInt (juce::StringRef text) noexcept;

/** The attribute read with leadingInt, or fallback when the attribute is missing. */
int intAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback);
} // namespace safeparse
