#pragma once

#include <juce_core/juce_core.h>

/** JSON parsing for the embedded documents that cannot be driven into deep recursion. */
namespace guardedjson
{
/** Nesting of arrays and objects deeper than any document of ours. */
constexpr int maxNestingDepth = 64;

/** Integer parts longer than this would overflow the framework's parser (19 digits can exceed
    a 64-bit integer); no document of ours has numbers anywhere near that long. */
constexpr int maxIntegerDigits = 18;

/** Exponents longer than this would overflow the framework's reader of doubles (an int). */
constexpr int maxExponentDigits = 9;

/** The parsed value of the text, or a void var when it does not parse, is not well-formed
    UTF-8, nests deeper than maxNestingDepth, holds a number with more than maxIntegerDigits
    before its fraction or more than maxExponentDigits in its exponent, or a minus sign that
    no digit follows. The framework's parser
    would read past the end of broken UTF-8, recurses once per level and overflows on long
    numbers, so all of these are checked on the raw text first. */
juce::var parse (const juce::String& text);
} // namespace guardedjson
