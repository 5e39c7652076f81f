#pragma once

#include <juce_graphics/juce_graphics.h>

/** One key of the on-screen keyboard, taken from a key element of the layout. Geometry is in
    keyboard coordinates. */
struct PianoKey
{
    int noteNumber = 0;
    bool isBlack = false;
    juce::String label;
    juce::Rectangle<float> bounds;
    float labelFontSize = 0.0f;
    juce::Rectangle<float> labelBounds; ///< relative to the key's top-left corner
    juce::Colour labelColour { 0xff000000 };
    float labelLetterSpacing = 0.0f;
    bool hasLabel = false;
    bool hasShadow = false;
    juce::DropShadow shadow { juce::Colour (0x90000000), 4, {} };

    /** Where the walk cursor sits on this key: centred, low on the key. */
    juce::Point<float> cursorTarget() const
    {
        return { bounds.getX() + bounds.getWidth() * 0.5f,
                 bounds.getY() + bounds.getHeight() * (isBlack ? 0.7f : 0.8f) };
    }

    float centreX() const { return bounds.getX() + bounds.getWidth() * 0.5f; }
};
