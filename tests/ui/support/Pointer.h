#pragma once

#include "ui/SyntheticMouse.h"

/** Sends a component the mouse events the framework would, without a real pointer. Positions
    are in the component's coordinates. */
class Pointer
{
public:
    explicit Pointer (juce::Component& target) : component (target) {}

    void enter() { component.mouseEnter (event (pressPosition)); }
    void exit() { component.mouseExit (event (pressPosition)); }

    /** Leaves for a point of the screen, which the exit carries as the framework's would. */
    void exitTo (juce::Point<int> screenPosition)
    {
        component.mouseExit (event (component.getLocalPoint (nullptr, screenPosition).toFloat()));
    }

    void press (juce::Point<float> at, juce::ModifierKeys mods = {})
    {
        pressPosition = at;
        component.mouseDown (event (at, mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
    }

    void press() { press (component.getLocalBounds().toFloat().getCentre()); }

    /** Moves with the button held, by an offset from the press. */
    void dragBy (float dx, float dy, juce::ModifierKeys mods = {})
    {
        component.mouseDrag (event (pressPosition + juce::Point<float> (dx, dy), mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
    }

    void release() { component.mouseUp (event (pressPosition)); }

    void doubleClick() { component.mouseDoubleClick (syntheticMouseEvent (component, pressPosition, {}, 2)); }

    void wheel (float deltaY)
    {
        juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };
        component.mouseWheelMove (event (pressPosition), details);
    }

private:
    juce::MouseEvent event (juce::Point<float> at, juce::ModifierKeys mods = {}) const
    {
        return syntheticMouseEvent (component, at, mods, 1, pressPosition);
    }

    juce::Component& component;
    juce::Point<float> pressPosition;
};
