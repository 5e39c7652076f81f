#pragma once

#include <juce_graphics/juce_graphics.h>

/** The side of the Gaussian kernel a backdrop is blurred with: twice the radius rounded, made
    odd (9 for a radius of 4, 1 for 0.2). Radii are limited by effectlimits. */
int backdropKernelSize (float radius);

/** The snapshot of what lies behind an element, blurred with the framework's Gaussian kernel of
    that size. A missing snapshot (nothing of the element lies inside its parent) gives an empty
    backdrop, so that painting does not keep asking for another. */
juce::Image blurredBackdrop (const juce::Image& snapshot, float radius);
