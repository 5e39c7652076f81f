/*
 * Tests parseThemeColour's accepted text forms, and how FigmaRenderer::applyTheme writes into the
 * one MenuTheme record that getMenuTheme returns. A parameterised suite checks each text against
 * its ARGB value. A fixture resets the shared record around every test and applies theme JSON
 * through a renderer built over an empty resource table.
 */
#include "support/FixtureResources.h"
#include "ui/MenuTheme.h"

#include <gtest/gtest.h>

namespace
{
struct ThemeColourCase
{
    const char* text;
    juce::uint32 expected;
};

class ThemeColour : public testing::TestWithParam<ThemeColourCase> {};

TEST_P (ThemeColour, ParsesRgbaAndSixDigitHexOnly)
{
    EXPECT_EQ (parseThemeColour (GetParam().text).getARGB(), GetParam().expected) << GetParam().text;
}

// Rejected forms give 0x00000000, transparent black. Alpha is scaled by 255 and truncated: 0.35 ×
// 255 = 89.25 becomes 0x59, and 0.2 × 255 = 51 becomes 0x33.
INSTANTIATE_TEST_SUITE_P (Cases, ThemeColour, testing::Values (
    ThemeColourCase { "rgba(0,122,255,0.35)", 0x59007aff },      // 89.25 truncated
    ThemeColourCase { "rgba(100, 200, 255, 0.95)", 0xf264c8ff }, // 242.25 truncated
    ThemeColourCase { "rgba(300,2,3,1)", 0xff2c0203 },           // each channel keeps its low byte
    ThemeColourCase { "rgba(0,0,0,7)", 0xff000000 },             // alpha beyond 1 is opaque
    ThemeColourCase { "rgba(0,0,0,2e-1)", 0x33000000 },           // 51
    ThemeColourCase { "rgba(0,0,0,1e99999999999)", 0xff000000 },  // an endless exponent is infinity
    ThemeColourCase { "rgba(0,0,0,1e-000099999999999)", 0x00000000 },
    ThemeColourCase { "rgba(1,2,3)", 0x00000000 },
    ThemeColourCase { "rgba(1,2,3,4,5)", 0x00000000 },
    ThemeColourCase { "rgb(100, 200, 255)", 0x00000000 },
    ThemeColourCase { "#d4d4d4", 0xffd4d4d4 },
    ThemeColourCase { "#fff", 0x00000000 },
    ThemeColourCase { "#d4d4d4ff", 0x00000000 },
    ThemeColourCase { "white", 0x00000000 },
    ThemeColourCase { "", 0x00000000 }));

/** The shared record starts from its defaults in every test and is left that way. */
class Theme : public testing::Test
{
protected:
    // Resetting in both SetUp and TearDown means no test sees values another test left behind, and
    // code run after the suite finds the defaults.
    void SetUp() override { getMenuTheme() = MenuTheme(); }
    void TearDown() override { getMenuTheme() = MenuTheme(); }

    static void apply (const juce::String& json)
    {
        // The theme arrives as the parsed string rather than as a theme.json resource, so a table
        // with nothing added is enough.
        FixtureResources none;
        FigmaRenderer renderer (none.table());
        renderer.applyTheme (juce::JSON::parse (json));
    }
};

TEST_F (Theme, IsOneSharedRecordWithItsDefaults)
{
    auto& theme = getMenuTheme();
    EXPECT_EQ (&theme, &getMenuTheme());
    EXPECT_EQ (theme.hoverBg.getARGB(), 0x59007affu);
    EXPECT_EQ (theme.disabledText.getARGB(), 0xff9e9e9eu);
    EXPECT_EQ (theme.menuHeaderSize, 10.0f);
    EXPECT_EQ (theme.leftPad, 18);
    EXPECT_EQ (theme.shadowMargin, 16);
}

TEST_F (Theme, MenuKeysAreAlwaysReadAndMissingOnesGiveZero)
{
    // Menu keys that are absent reset their fields to zero, as text and itemHeight show, and 5.9
    // truncates to 5. disabledText keeps its default, so it is not among the keys read.
    apply (R"json({ "menu": { "bg": "#101010", "hoverBg": "rgba(0,122,255,0.35)", "padding": 5.9, "leftPad": 24 } })json");

    const auto& theme = getMenuTheme();
    EXPECT_EQ (theme.bg.getARGB(), 0xff101010u);
    EXPECT_EQ (theme.hoverBg.getARGB(), 0x59007affu);
    EXPECT_EQ (theme.text.getARGB(), 0x00000000u);
    EXPECT_EQ (theme.padding, 5);
    EXPECT_EQ (theme.leftPad, 24);
    EXPECT_EQ (theme.itemHeight, 0);
    EXPECT_EQ (theme.disabledText.getARGB(), 0xff9e9e9eu);
}

TEST_F (Theme, FontSizesComeFromFontsOnlyWhenThereIsSuchAnObject)
{
    apply (R"({ "menu": {} })");
    EXPECT_EQ (getMenuTheme().menuSize, 12.0f);
    EXPECT_EQ (getMenuTheme().menuHeaderSize, 10.0f);

    // Once a fonts object exists, menuSize 13.7 truncates to 13, and the absent menuHeaderSize
    // drops to 0 instead of keeping its default of 10.
    apply (R"({ "menu": {}, "fonts": { "menuSize": 13.7 } })");
    EXPECT_EQ (getMenuTheme().menuSize, 13.0f);
    EXPECT_EQ (getMenuTheme().menuHeaderSize, 0.0f);
}

TEST_F (Theme, DocumentsWithoutAMenuObjectLeaveTheRecordAlone)
{
    // The cases are an array, a document without menu, a menu that is not an object, and
    // unparsable empty text. itemHeight is preset to 99 to show that nothing gets reset.
    for (const auto* json : { "[]", R"({ "fonts": { "menuSize": 20 } })", R"({ "menu": "dark" })", "" })
    {
        getMenuTheme().itemHeight = 99;
        apply (json);
        EXPECT_EQ (getMenuTheme().itemHeight, 99) << json;
        EXPECT_EQ (getMenuTheme().menuSize, 12.0f) << json;
    }
}

TEST_F (Theme, TypefacesComeFromTheRendererAndCanBeDropped)
{
    FixtureResources fonts;
    // Only a bold DM Sans file is supplied, so the regular typeface stays null while the bold one
    // matches what the renderer returns for weight 700.
    fonts.file ("DMSans-Bold.ttf", fontFile ("DMSans-Bold.ttf"))
         .text ("theme.json", R"({ "menu": {} })")
         .text ("figma-elements.json", R"({ "elements": [] })");

    {
        FigmaRenderer renderer (fonts.table());
        ASSERT_TRUE (renderer.loadLayout());
        EXPECT_EQ (getMenuTheme().boldTypeface, renderer.getTypeface ("DM Sans", 700));
        EXPECT_EQ (getMenuTheme().regularTypeface, nullptr);
    }

    // The record outlives the renderer, and holds its typefaces until told to drop them.
    EXPECT_NE (getMenuTheme().boldTypeface, nullptr);
    getMenuTheme().releaseTypefaces();
    EXPECT_EQ (getMenuTheme().boldTypeface, nullptr);
}
} // namespace
