#pragma once

#include <juce_core/juce_core.h>

/** True when the text is well-formed UTF-8. The framework's parsers step over a multi-byte
    character's continuation bytes without looking at them, so a truncated sequence at the end
    of hostile text would carry them past the terminator. Text from outside is checked with this
    before it is parsed. */
bool isWellFormedUtf8 (const juce::String& text);
