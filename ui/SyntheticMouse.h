#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A mouse event for a component that no real pointer produced, for driving components without
    a mouse: presses requested by assistive technology, and tests. */
juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = {}, int numberOfClicks = 1);

/** A press and release at the component's centre, as a click delivers them. */
void clickComponent (juce::Component& component);
