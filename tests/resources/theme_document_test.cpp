/*
 * Checks the parsed theme document against the values and key sets the tests expect. theme()
 * parses the document once and every test reads that same copy. expectEntries compares each
 * section and key pair with its expected value and labels any failure "section.key". Besides
 * single values, the tests pin how many keys the menu and fonts sections hold, so an extra or
 * missing key fails too.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

namespace
{
const juce::var& theme()
{
    // A function-local static, so the file is parsed on the first call and later tests reuse the
    // result.
    static const juce::var document = parseResourceJson ("theme.json");
    return document;
}

struct Entry
{
    const char* section;
    const char* key;
    juce::var value;
};

// The array size is deduced, so callers pass a plain braced table without a count.
template <size_t n>
void expectEntries (const Entry (&entries)[n])
{
    for (const auto& entry : entries)
        EXPECT_EQ (theme()[entry.section][entry.key], entry.value) << entry.section << "." << entry.key;
}
} // namespace

TEST (ThemeDocument, MenuAndFontValuesAsTheMenuReadsThem)
{
    const Entry entries[] = {
        { "menu", "bg", "#d4d4d4" },
        { "menu", "text", "#1d1d1f" },
        { "menu", "border", "#c2c1c1" },
        { "menu", "hoverBg", "rgba(0,122,255,0.35)" },
        { "menu", "selectedBg", "#007aff" },
        { "menu", "selectedText", "#ffffff" },
        { "menu", "itemHeight", 24 },
        { "menu", "headerHeight", 18 },
        { "menu", "separatorHeight", 9 },
        { "menu", "padding", 4 },
        { "menu", "leftPad", 24 },
        { "menu", "cornerRadius", 6 },
        { "menu", "shadowMargin", 8 },
        { "fonts", "menuSize", 12 },
    };

    expectEntries (entries);

    // One table entry belongs to fonts, so the menu section must hold exactly the other 13 keys
    // and no more.
    EXPECT_EQ (theme()["menu"].getDynamicObject()->getProperties().size(), (int) std::size (entries) - 1);
}

// Headers fall back to the size the reader gives a missing key; the two other font keys are
// for parts of the program that do not read this document.
TEST (ThemeDocument, FontsLeaveOutTheHeaderSize)
{
    auto* fonts = theme()["fonts"].getDynamicObject();
    ASSERT_NE (fonts, nullptr);
    EXPECT_FALSE (fonts->hasProperty ("menuHeaderSize"));
    EXPECT_EQ (fonts->getProperties().size(), 3);
}

TEST (ThemeDocument, DocumentsTheColoursTheCodeDrawsWith)
{
    // The tint alphas are compared as the strings "0x55" and "0x77", so the document must store
    // them as text, not as numbers.
    const Entry entries[] = {
        { "walkCursor", "colour", "#64c8ff" },
        { "anchor", "tint", "#00ff00" },
        { "anchor", "whiteKeyTintAlpha", "0x55" },
        { "anchor", "blackKeyTintAlpha", "0x77" },
        { "directionIndicator", "overlay", "#F1FFCC" },
        { "background", "window", "#1a1a2e" },
        { "text", "title", "#f1ffcc" },
        { "text", "dark", "#2f2f2f" },
        { "accents", "primary", "#f1ffcc" },
    };

    expectEntries (entries);

    // "keyboard" has no value checked above; this only demands that it, like the others, is an
    // object.
    for (const auto* section : { "keyboard", "walkCursor", "anchor", "directionIndicator", "text", "accents", "background" })
        EXPECT_TRUE (theme()[section].isObject()) << section;
}
