#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Where a component's origin falls between device pixels (each coordinate in 0 … 1) in a
    context of that scale. A window's context puts the component where the window's own
    transforms put it, scaled by the display, with a whole-pixel offset; so does a picture of the
    whole window. A picture laid in whole device pixels from there lands exactly where drawing
    straight into the context would have put it. */
juce::Point<float> deviceOriginFraction (const juce::Component&, float deviceScale);
