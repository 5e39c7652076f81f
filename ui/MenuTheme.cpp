/*
 * Holds the single shared menu theme record and parses theme colour strings. "rgba(r, g, b, a)"
 * goes through a comma splitter and the safeparse readers, and "#rrggbb" becomes an opaque hex
 * value.
 */
#include "ui/MenuTheme.h"

#include "guards/SafeParse.h"

#include <cmath>
#include <optional>

void MenuTheme::releaseTypefaces()
{
    regularTypeface = nullptr;
    boldTypeface = nullptr;
}

MenuTheme& getMenuTheme()
{
    static MenuTheme theme;
    return theme;
}

namespace
{
/** The text split at every comma, empty parts kept. */
juce::StringArray commaSeparated (const juce::String& text)
{
    juce::StringArray parts;
    int start = 0;

    // Each comma closes a part, so "a,,b" gives "a", "" and "b", and empty text gives one empty
    // part.
    for (int comma = text.indexOfChar (','); comma >= 0; comma = text.indexOfChar (start, ','))
    {
        parts.add (text.substring (start, comma));
        start = comma + 1;
    }

    parts.add (text.substring (start));
    return parts;
}

std::optional<juce::Colour> rgbaColour (const juce::String& text)
{
    // Drops the five-character "rgba(" prefix and the last character. A count other than four
    // parts rejects the text, which then falls through to transparent black.
    const auto parts = commaSeparated (text.substring (5, text.length() - 1));

    if (parts.size() != 4)
        return std::nullopt;

    const auto channel = [&parts] (int i) { return (juce::uint8) safeparse::leadingInt (parts[i].trim()); };
    const auto alpha = (float) safeparse::leadingDouble (parts[3].trim()) * 255.0f;
    // Alpha "0.5" gives 127.5, truncated to 127. NaN becomes 0, and values out of range clamp to 0
    // or 255.
    const auto alphaByte = std::isnan (alpha) ? 0 : (juce::uint8) juce::jlimit (0.0f, 255.0f, std::trunc (alpha));

    return juce::Colour (channel (0), channel (1), channel (2), (juce::uint8) alphaByte);
}
} // namespace

juce::Colour parseThemeColour (const juce::String& text)
{
    if (text.startsWith ("rgba("))
        if (const auto colour = rgbaColour (text))
            return *colour;

    if (text.startsWith ("#") && text.length() == 7)
        return juce::Colour ((juce::uint32) (0xff000000u | (juce::uint32) text.substring (1).getHexValue32()));

    return juce::Colour (0x00000000);
}
