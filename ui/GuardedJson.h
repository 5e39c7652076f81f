#pragma once

#include <juce_core/juce_core.h>

/** JSON parsing for the embedded documents that cannot be driven into deep recursion. */
namespace guardedjson
{
/** Nesting of arrays and objects deeper than any document of ours. */
constexpr int maxNestingDepth = 64;

/** The parsed value of the text, or a void var when it does not parse or nests deeper than
    maxNestingDepth (the framework's parser recurses once per level, so depth is checked on the
    raw text first). */
juce::var parse (const juce::String& text);
} // namespace guardedjson
