#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class FigmaElement;

/** A layout name as a screen reader should say it: "speed_16th" → "Speed 16th". */
juce::String readableName (const juce::String& layoutName);

/** How an element presents itself to assistive technology: toggles (2, 4 and 6 frames) as
    toggle buttons with their state, push buttons (3 frames) and elements the editor attached
    callbacks to as buttons, continuous elements as sliders with their value; all named after
    their layout name (or their text when unnamed). Art without behaviour, and elements whose
    widget takes the clicks, are ignored. */
std::unique_ptr<juce::AccessibilityHandler> createElementAccessibilityHandler (FigmaElement& element);
