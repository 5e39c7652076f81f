/*
 * Checks the children of the "keyboard" element in the layout JSON against key geometry computed
 * here: six octaves of seven white and five black keys, 72 in all. expectedKeys builds the wanted
 * list in the document's child order, and keyElements reads the keyboard's children. All three
 * tests pair the two lists by index, so the order built here must match the document's order
 * exactly. Number reading and the shadow check come from LayoutChecks.h.
 */
#include "LayoutChecks.h"
#include "ResourceFiles.h"

#include <gtest/gtest.h>

namespace
{
// Expected values for one key. The geometry is float because it is compared with asFloat's
// reading. label is the expected textContent, which only white keys carry.
struct ExpectedKey
{
    juce::String name;
    float x, y, width, height;
    bool black;
    juce::String label;
};

// x distance from one octave's keys to the next, and between neighbouring white keys. Positions
// are summed in double and cast to float once before comparison.
constexpr double octavePitch = 119.18856811523438;
constexpr double whitePitch = 17.03143310546875;

// Six octaves from the top down; in each, the white keys from the highest, then the black keys.
std::vector<ExpectedKey> expectedKeys()
{
    const char* const whites[] = { "c", "d", "e", "f", "g", "a", "b" };
    // Each black key's name paired with its x offset inside the octave.
    const std::pair<const char*, double> blacks[] = { { "csharp", 10.349998474121094 }, { "dsharp", 27.790000915527344 },
                                                      { "fsharp", 61.589996337890625 }, { "gsharp", 78.69000244140625 },
                                                      { "asharp", 95.88999938964844 } };
    std::vector<ExpectedKey> keys;

    // Octaves run down from 5, and within each the keys run from the highest. The list therefore
    // starts b5, a5 … c5, then asharp5 … csharp5, then b4.
    for (int octave = 5; octave >= 0; --octave)
    {
        const auto digit = juce::String (octave);

        // For example, octave 5 with k 6 gives "b5" at x = 5 · octavePitch + 6 · whitePitch. Only
        // k 0, the C, gets a label, which is the octave digit, such as "3" for c3.
        for (int k = 6; k >= 0; --k)
            keys.push_back ({ whites[k] + digit, (float) (octave * octavePitch + k * whitePitch), 4.0f, 16.0f, 70.0f,
                              false, k == 0 ? digit : juce::String() });

        // Black keys sit at a fractional y, measure 12 by 47 and have no label.
        for (int b = 4; b >= 0; --b)
            keys.push_back ({ blacks[b].first + digit, (float) (octave * octavePitch + blacks[b].second),
                              0.871429443359375f, 12.0f, 47.0f, true, {} });
    }

    return keys;
}

// Returns an empty array when no top-level element is named "keyboard", so the size assertion
// fails.
juce::Array<juce::var> keyElements()
{
    const auto layout = parseResourceJson ("figma-elements.json");

    for (const auto& element : *layout["elements"].getArray())
        if (element["name"] == "keyboard")
            return *element["children"].getArray();

    return {};
}
} // namespace

TEST (KeyboardKeys, SeventyTwoKeysInChildOrderWithTheirGeometry)
{
    const auto expected = expectedKeys();
    const auto actual = keyElements();
    // Stops before the index loop reads past the end of a shorter list.
    ASSERT_EQ (actual.size(), (int) expected.size());

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& want = expected[i];
        const auto& key = actual.getReference ((int) i);
        SCOPED_TRACE (want.name);

        EXPECT_EQ (key["name"].toString(), want.name);
        EXPECT_EQ (asFloat (key["x"]), want.x);
        EXPECT_EQ (asFloat (key["y"]), want.y);
        EXPECT_EQ (asFloat (key["width"]), want.width);
        EXPECT_EQ (asFloat (key["height"]), want.height);
        // Every key is a two-frame sprite, and its image file depends only on its colour.
        EXPECT_EQ (static_cast<int> (key["numFrames"]), 2);
        EXPECT_EQ (key["imgFile"].toString(),
                   want.black ? "pno_key_playable_active_black.svg" : "pno_key_playable_active_white.svg");
    }
}

// White keys show their label as dynamic text with one shared text block style and carry no
// shadow.
TEST (KeyboardKeys, WhiteKeysCarryTheOctaveLabelBlock)
{
    const auto expected = expectedKeys();
    const auto actual = keyElements();

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& key = actual.getReference ((int) i);
        if (expected[i].black)
            continue;

        SCOPED_TRACE (expected[i].name);
        EXPECT_TRUE (static_cast<bool> (key["dynamicText"]));
        EXPECT_EQ (key["textContent"].toString(), expected[i].label);
        EXPECT_FALSE (key.hasProperty ("shadow"));

        const auto& text = key["text"];
        EXPECT_EQ (text["fontFamily"].toString(), "DM Sans");
        EXPECT_EQ (static_cast<int> (text["fontWeight"]), 700);
        EXPECT_EQ (asFloat (text["fontSize"]), 10.406142234802246f);
        EXPECT_EQ (static_cast<double> (text["letterSpacing"]), 8.0);
        EXPECT_EQ (text["color"].toString(), "#000000");
        EXPECT_EQ (text["textAlignHorizontal"].toString(), "LEFT");
        EXPECT_EQ (static_cast<double> (text["x"]), 4.0);
        EXPECT_EQ (static_cast<double> (text["y"]), 53.018890380859375);
        EXPECT_EQ (static_cast<double> (text["width"]), 0.0);
        EXPECT_EQ (static_cast<double> (text["height"]), 14.0);
    }
}

// Black keys have neither text property and carry a black shadow with alpha 0.35, offset y 4 and
// blur 10.
TEST (KeyboardKeys, BlackKeysCarryAShadowAndNoText)
{
    const auto expected = expectedKeys();
    const auto actual = keyElements();

    for (size_t i = 0; i < expected.size(); ++i)
    {
        const auto& key = actual.getReference ((int) i);
        if (! expected[i].black)
            continue;

        SCOPED_TRACE (expected[i].name);
        EXPECT_FALSE (key.hasProperty ("text"));
        EXPECT_FALSE (key.hasProperty ("textContent"));

        expectBlackShadow (key["shadow"], 0.35f, 4, 10);
    }
}
