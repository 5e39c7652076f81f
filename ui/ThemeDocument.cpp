/*
 * Copies the theme document's "menu" and "fonts" values into the shared menu theme. The theme is
 * left untouched unless both the root and "menu" are objects.
 */
#include "ui/FigmaRenderer.h"

#include "ui/JsonRead.h"
#include "ui/MenuTheme.h"

void FigmaRenderer::applyTheme (const juce::var& json)
{
    const auto& menu = json["menu"];

    if (! jsonread::isObject (json) || ! jsonread::isObject (menu))
        return;

    // A missing or malformed colour key becomes transparent black, not the record's default.
    const auto colour = [&menu] (const char* key) { return parseThemeColour (menu[juce::Identifier (key)].toString()); };
    const auto number = [] (const juce::var& object, const char* key) { return jsonread::toInt (object[juce::Identifier (key)]); };

    auto& theme = getMenuTheme();
    theme.bg = colour ("bg");
    theme.text = colour ("text");
    theme.border = colour ("border");
    theme.hoverBg = colour ("hoverBg");
    theme.selectedBg = colour ("selectedBg");
    theme.selectedText = colour ("selectedText");
    // The disabled colour is fixed and never read from the document.
    theme.disabledText = juce::Colour (0xff9e9e9e);

    if (const auto& fonts = json["fonts"]; jsonread::isObject (fonts))
    {
        theme.menuSize = (float) number (fonts, "menuSize");
        theme.menuHeaderSize = (float) number (fonts, "menuHeaderSize");
    }
    else
    {
        // Without a "fonts" object the sizes reset to their defaults, so a previous theme's values
        // do not linger.
        theme.menuSize = 12.0f;
        theme.menuHeaderSize = 10.0f;
    }

    theme.itemHeight = number (menu, "itemHeight");
    theme.headerHeight = number (menu, "headerHeight");
    theme.separatorHeight = number (menu, "separatorHeight");
    theme.padding = number (menu, "padding");
    theme.leftPad = number (menu, "leftPad");
    theme.cornerRadius = number (menu, "cornerRadius");
    theme.shadowMargin = number (menu, "shadowMargin");
    // These are set on every load, since releaseTypefaces may have cleared them when the last
    // editor closed.
    theme.regularTypeface = getTypeface ("DM Sans", 400);
    theme.boldTypeface = getTypeface ("DM Sans", 700);
}
