#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** A cleared ARGB image of the given size with something drawn into it. */
juce::Image renderImage (int width, int height, const std::function<void (juce::Graphics&)>& draw);

/** The component (and its children) painted as it paints itself, into an image of the area,
    which is given in the component's own coordinates and may reach beyond its bounds. */
juce::Image renderComponent (juce::Component& component, juce::Rectangle<int> area);

/** The pixel's colour, unpremultiplied. */
juce::Colour pixelAt (const juce::Image& image, int x, int y);

/** Writes the image as a PNG, replacing the file. */
void writePng (const juce::Image& image, const juce::File& file);
