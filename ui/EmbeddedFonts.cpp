/*
 * Loads the bundled font files into the renderer's typeface map, keyed by family and weight, and
 * looks them up from it. loadFonts must run before getTypeface can find anything. A file that is
 * absent, or that fails the font data check, is skipped and leaves its key unset.
 */
#include "ui/FigmaRenderer.h"

#include "ui/CacheKey.h"
#include "ui/FontDataCheck.h"

namespace
{
struct FontFile
{
    const char* fileName;
    const char* family;
    int weight; // 410 stands for the italic face: lookups have no separate style
};

constexpr FontFile fontTable[] = {
    { "DMSans-VariableFont_opsz,wght.ttf", "DM Sans", 400 },
    { "DMSans-Bold.ttf", "DM Sans", 700 },
    { "DMSans-Italic-VariableFont_opsz,wght.ttf", "DM Sans", 410 },
    { "Roboto-VariableFont_wdth,wght.ttf", "Roboto", 400 },
};
} // namespace

void FigmaRenderer::loadFonts()
{
    for (const auto& font : fontTable)
    {
        const auto bytes = findResource (font.fileName);

        if (! bytes.exists() || ! isLoadableFontData (bytes.data, bytes.size))
            continue;

        // A typeface is stored only when creation succeeds; a failed creation leaves the key
        // absent, just like a missing file.
        if (auto typeface = juce::Typeface::createSystemTypefaceFor (bytes.data, bytes.size))
            typefaces[cacheKey (font.family, font.weight)] = typeface;
    }

    // The layout names Lexend for some labels; DM Sans stands in for it.
    if (const auto regular = typefaces.find (cacheKey ("DM Sans", 400)); regular != typefaces.end())
        typefaces[cacheKey ("Lexend", 400)] = regular->second;
}

juce::Typeface::Ptr FigmaRenderer::getTypeface (const juce::String& family, int weight) const
{
    const auto found = typefaces.find (cacheKey (family, weight));
    // An unknown family or weight, or a font that failed to load, gives nullptr; no nearby weight
    // is tried instead.
    return found != typefaces.end() ? found->second : nullptr;
}
