/*
 * Maps the origin and a point one unit to the right into window coordinates. Their distance is the
 * component's scale in the window, and dividing deviceScale by it gives the scale of window units
 * on the device.
 */
#include "ui/DevicePixels.h"

#include <cmath>

juce::Point<float> deviceOriginFraction (const juce::Component& component, float deviceScale)
{
    const auto* window = component.getTopLevelComponent();
    const auto origin = window->getLocalPoint (&component, juce::Point<float>());
    const auto unit = window->getLocalPoint (&component, juce::Point<float> (1.0f, 0.0f)) - origin;
    // jmax keeps a collapsed transform from dividing by zero.
    const auto windowScale = deviceScale / juce::jmax (1.0e-6f, unit.getDistanceFromOrigin());
    const auto device = origin * windowScale;
    return { device.x - std::floor (device.x), device.y - std::floor (device.y) };
}
