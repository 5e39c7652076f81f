#pragma once

#include <juce_graphics/juce_graphics.h>

/** What decides where an element's text goes. */
struct TextLayoutInput
{
    bool dynamicText = false;
    bool hasTextBox = false;
    bool hasDecor = false;             // a sprite or a visible fill behind the text
    juce::Rectangle<int> textBox;      // relative to the element
    juce::Rectangle<int> layoutBounds; // the element's own size (W × H)
    juce::Rectangle<int> localBounds;  // the component's size, which the height fit may enlarge
    float lineHeight = 0.0f;           // the font's full line height
};

/** The rectangle the text is drawn into. Dynamic text over decor is centred vertically on its
    box and runs to the element's right edge; dynamic text on nothing gets room below its box
    for descenders; static text in a box that its font overfills gets room to the right. */
juce::Rectangle<int> textArea (const TextLayoutInput& input);
