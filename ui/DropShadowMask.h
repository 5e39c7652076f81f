#pragma once

#include <juce_graphics/juce_graphics.h>

/** The blurred mask a drop shadow is painted with, and the margin it has around the element. */
struct DropShadowMask
{
    juce::Image image;
    int padding = 0;
};

/** The drop-shadow mask of an element's art: its pixels with alpha above 1, dilated by the
    spread, blurred with a Gaussian of sigma radius / 2 (edges clamped), and cut out where the
    art itself lies once the mask is drawn at the offset. `alpha` is the art's single-channel
    alpha; radius and spread are limited by effectlimits. */
DropShadowMask makeDropShadowMask (const juce::Image& alpha, int radius, int spread, juce::Point<int> offset);
