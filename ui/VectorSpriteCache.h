#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** One vector frame of an element kept as a picture at the device's resolution, laid in whole
    device pixels where drawing the frame straight into the context would put it, so that a
    repaint blits it instead of filling every path again; a frame on screen is repainted far
    more often than it changes. The picture is made again when the frame, the scale or the
    component's place between device pixels changes. Message thread only. */
class VectorSpriteCache
{
public:
    /** Draws the frame at an opacity into a context, for a component. */
    void draw (juce::Graphics& g, const juce::Component& component, const juce::Drawable& frame, float opacity);

private:
    const juce::Drawable* drawnFrame = nullptr;
    float drawnScale = 0.0f;
    juce::Point<float> drawnOrigin;
    juce::Rectangle<int> area; // device pixels from the picture's origin
    juce::Image picture;
};
