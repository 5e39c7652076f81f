#pragma once

#include <juce_graphics/juce_graphics.h>

/** The finished inner shadow of an element's art, the art's size: the art's holes and its
    surroundings, blurred with the single-channel box blur and moved by the offset (a positive
    x darkens the art's left edge, as in the design tool), in the shadow colour wherever they
    fall on the art. `alpha` is the art's single-channel alpha.
    A null image when the working image would exceed effectlimits. */
juce::Image makeInnerShadow (const juce::Image& alpha, juce::Colour colour, int radius, juce::Point<int> offset);
