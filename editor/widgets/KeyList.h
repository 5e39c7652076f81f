#pragma once

#include "editor/widgets/PianoKey.h"

#include <vector>

class FigmaElement;

namespace keylist
{
/** Room around the keys in the keyboard view: for the range handles above them and the
    handle halves at the ends. */
constexpr int sideMargin = 8;
constexpr int topMargin = 42;

/** The note of a key element's name ("c0" is 24, "asharp5" is 94), or -1 for any other name. */
int noteForKeyName (const juce::String& name);

/** The keys of the layout's keyboard element, in element order, placed in the keyboard view,
    which reaches sideMargin units left of the element and topMargin above it. */
std::vector<PianoKey> keysFromLayout (const FigmaElement& keyboardElement);

/** The keyboard view's bounds around the keyboard element, in the element's parent. */
juce::Rectangle<int> viewBoundsAround (const FigmaElement& keyboardElement);
} // namespace keylist
