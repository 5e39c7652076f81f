/*
 * Builds mouse events with default pen values for a component that is both the origin and the
 * target. A click is faked by calling the component's press and release handlers.
 */
#include "ui/SyntheticMouse.h"

juce::MouseEvent syntheticMouseEvent (juce::Component& component, juce::Point<float> position,
                                      juce::ModifierKeys modifiers, int numberOfClicks,
                                      std::optional<juce::Point<float>> pressPosition)
{
    const auto now = juce::Time::getCurrentTime();

    // Event time and press time are the same moment, and the event reports no drag since the
    // press.
    return { juce::Desktop::getInstance().getMainMouseSource(), position, modifiers,
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &component, &component, now, pressPosition.value_or (position), now,
             numberOfClicks, false };
}

void clickComponent (juce::Component& component)
{
    const auto centre = component.getLocalBounds().toFloat().getCentre();
    // The handlers are called directly, without hit-testing. The release carries no modifiers, as
    // it would after the button lets go.
    component.mouseDown (syntheticMouseEvent (component, centre, juce::ModifierKeys::leftButtonModifier));
    component.mouseUp (syntheticMouseEvent (component, centre));
}
