#pragma once

#include <juce_graphics/juce_graphics.h>

#if JUCE_MAJOR_VERSION < 8
 #include "ui/SingleChannelBlur.h"
#endif

/** The few drawing calls whose JUCE 8 form does not exist in JUCE 7. Everything else in the
    toolkit is written against the API common to both, so moving to JUCE 8 changes only this file.
*/
namespace compat
{
#if JUCE_MAJOR_VERSION >= 8
namespace detail
{
    /** The font of these options with the typeface (when given) and extra kerning (when not 0). */
    inline juce::Font fontFrom (juce::FontOptions options, const juce::Typeface::Ptr& typeface, float kerning)
    {
        if (typeface != nullptr)
            options = options.withTypeface (typeface);

        if (kerning != 0.0f)
            options = options.withKerningFactor (kerning);

        return juce::Font (options);
    }
} // namespace detail
#endif

/** The font of the given typeface (the default sans-serif face when null) at a height in points,
    with extra kerning as a fraction of the height. JUCE 8 builds this from juce::FontOptions. */
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float pointHeight, float kerning)
{
   #if JUCE_MAJOR_VERSION >= 8
    return detail::fontFrom (juce::FontOptions ({}, 14.0f, juce::Font::plain).withPointHeight (pointHeight), typeface, kerning);
   #else
    // The point height is resolved against the typeface's own metrics, so set the face first.
    auto font = (typeface != nullptr ? juce::Font (typeface) : juce::Font (14.0f)).withPointHeight (pointHeight);

    if (kerning != 0.0f)
        font = font.withExtraKerningFactor (kerning);

    return font;
   #endif
}

/** The font of the given typeface (the default sans-serif face when null) at a height in pixels,
    with extra kerning as a fraction of the height. On Linux the framework cannot find an
    embedded typeface by its family name, so every text is drawn from a typeface pointer. */
inline juce::Font makeFontOfHeight (const juce::Typeface::Ptr& typeface, float height, float kerning = 0.0f)
{
   #if JUCE_MAJOR_VERSION >= 8
    return detail::fontFrom (juce::FontOptions ({}, height, juce::Font::plain), typeface, kerning);
   #else
    auto font = typeface != nullptr ? juce::Font (typeface).withHeight (height) : juce::Font (height);
    return kerning != 0.0f ? font.withExtraKerningFactor (kerning) : font;
   #endif
}

/** Blurs a single-channel image in place like the framework's box blur of that radius. */
inline void applySingleChannelBoxBlurEffect (juce::Image& image, int radius)
{
   #if JUCE_MAJOR_VERSION >= 8
    if (auto* pixels = image.getPixelData())
        pixels->applySingleChannelBoxBlurEffect (radius);
   #else
    singlechannelblur::apply (image, radius);
   #endif
}
} // namespace compat
