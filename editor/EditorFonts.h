#pragma once

#include <juce_graphics/juce_graphics.h>

/** A font of the given height made straight from a typeface pointer. On Linux the framework
    cannot find an embedded typeface by its family name, so every text the editor draws goes
    through the typefaces the renderer made. A null typeface gives the default face. */
inline juce::Font editorFont (const juce::Typeface::Ptr& typeface, float height, float kerning = 0.0f)
{
    auto font = typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
    return kerning != 0.0f ? font.withExtraKerningFactor (kerning) : font;
}
