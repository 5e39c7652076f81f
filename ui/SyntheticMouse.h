#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

/** A mouse event for a component that no real pointer produced, for driving components without
    a mouse: presses requested by assistive technology, and tests. The press position defaults
    to the event's own. */
juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers = {}, int numberOfClicks = 1,
                                      std::optional<juce::Point<float>> pressPosition = std::nullopt);

/** A press and release at the component's centre, as a click delivers them. */
void clickComponent (juce::Component& component);
