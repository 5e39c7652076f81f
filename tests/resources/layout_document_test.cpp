/*
 * Checks the layout JSON as a whole: canvas size, top-level stacking order, and each named
 * element's parent, box, frame count, sprite file and label. It also checks which elements carry
 * panel effects and that every text block fits its element. layout() parses the document once and
 * shares it. elementsByName flattens the element tree into a map from name to element and parent
 * name. The rows table is the one expected list: its root rows in order give the stacking order,
 * and its length plus the 72 keyboard keys gives the element count.
 */
#include "LayoutChecks.h"
#include "ResourceFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
const juce::var& layout()
{
    // Parsed on the first call and reused by every later call in the test process.
    static const juce::var document = parseResourceJson ("figma-elements.json");
    return document;
}

// An element together with its parent's name.
struct Placed
{
    juce::var element;
    juce::String parent;
};

// Every element of the document by name, with the name of its parent ("root" at the top).
std::map<juce::String, Placed> elementsByName()
{
    // Keyed by name: a repeated name overwrites the earlier entry, so duplicates shrink the map
    // and fail the element-count check. Iteration is in name order, not document order.
    std::map<juce::String, Placed> found;

    // Held in a std::function so the lambda can call itself for child lists.
    std::function<void (const juce::var&, const juce::String&)> visit = [&] (const juce::var& list, const juce::String& parent)
    {
        for (const auto& element : *list.getArray())
        {
            found[element["name"].toString()] = { element, parent };
            // Children are visited with this element's name as their parent, so every key gets
            // "keyboard".
            if (element.hasProperty ("children"))
                visit (element["children"], element["name"].toString());
        }
    };

    // Top-level elements get the parent name "root".
    visit (layout()["elements"], "root");
    return found;
}

// Expected values for one element. The geometry is stored as double and compared after conversion
// to float.
struct Row
{
    const char* name;
    const char* parent;
    double x, y, width, height;
    int numFrames;        // 0: the key is absent
    const char* imgFile;  // nullptr: absent
    const char* text;     // nullptr: absent
};

// The order matters. The rows with parent "root", read top to bottom, must match the document's
// top-level list. walk_down and walk_up are children of background and are left out of that order.
const Row rows[] = {
    { "background", "root", 0, 0, 800, 414, 0, "background.png", "ZORBANEL" },
    { "walk_down", "background", 292, 385, 96, 19, 3, "walk_down.svg", "WALK DOWN" },
    { "walk_up", "background", 414, 385, 96, 19, 3, "walk_up.svg", "WALK UP" },
    { "keyboard", "root", 63, 304, 715, 74, 0, nullptr, nullptr },
    { "modwheel", "root", 35, 313, 16, 60, 128, "modwheel.svg", nullptr },
    { "pitchwheel", "root", 15, 313, 16, 60, 128, "pitchwheel.svg", nullptr },
    { "synth_lead_mode", "root", 31, 72, 206, 154, 6, "synth_lead_mode.svg", "Synth Lead Mode" },
    { "auto_walk", "root", 265, 72, 253, 195, 6, "auto_walk.svg", "Auto Walk" },
    { "straight", "root", 290.857177734375, 199, 64, 55, 6, "straight.svg", "STRAIGHT" },
    { "dotted", "root", 358.857177734375, 199, 64, 55, 6, "dotted.svg", "DOTTED" },
    { "triplet", "root", 426.857177734375, 199, 64, 55, 6, "triplet.svg", "TRIPLET" },
    { "speed_32nd", "root", 465.857177734375, 164, 34, 23, 6, "speed_32nd.svg", "1/32" },
    { "speed_16th", "root", 428.857177734375, 164, 34, 23, 6, "speed_16th.svg", "1/16" },
    { "speed_8th", "root", 391.857177734375, 164, 34, 23, 6, "speed_8th.svg", "1/8" },
    { "speed_quarter", "root", 354.857177734375, 164, 34, 23, 6, "speed_quarter.svg", "1/4" },
    { "speed_half", "root", 317.857177734375, 164, 34, 23, 6, "speed_half.svg", "1/2" },
    { "speed_whole", "root", 280.857177734375, 164, 34, 23, 6, "speed_whole.svg", "1/1" },
    { "mw_to_vel", "root", 281, 84, 64, 27, 6, "mw_to_vel.svg", "VEL" },
    { "transpose", "root", 546, 72, 223, 133, 1, "transpose.svg", "Transpose" },
    { "transpose_dec", "root", 662, 88, 19, 23, 3, "transpose_dec.svg", "-" },
    { "transpose_slider", "root", 682, 88, 41, 23, 0, nullptr, "0" },
    { "transpose_inc", "root", 724, 88, 19, 23, 3, "transpose_inc.svg", "+" },
    { "title", "root", 287, 22, 227, 27, 0, nullptr, nullptr },
    { "test_tone", "root", 29, 20, 140, 34, 6, "test_tone.svg", "Test Tone" },
};

// The three elements that alone carry a background blur and the deep shadow.
const char* const panels[] = { "synth_lead_mode", "auto_walk", "transpose" };
} // namespace

TEST (LayoutDocument, HasTheCanvasSize)
{
    ASSERT_TRUE (layout().isObject());
    EXPECT_EQ (static_cast<int> (layout()["width"]), 800);
    EXPECT_EQ (static_cast<int> (layout()["height"]), 414);
}

TEST (LayoutDocument, ListsTheTopLevelElementsInStackingOrder)
{
    juce::StringArray expected, actual;

    // Filtering keeps the table's order, and the whole arrays are compared, so both order and
    // membership are checked.
    for (const auto& row : rows)
        if (juce::String (row.parent) == "root")
            expected.add (row.name);

    for (const auto& element : *layout()["elements"].getArray())
        actual.add (element["name"].toString());

    EXPECT_EQ (actual, expected);
}

TEST (LayoutDocument, EveryElementHasItsParentGeometryFramesSpriteAndText)
{
    const auto all = elementsByName();
    // 24 rows plus 72 keys gives 96 named elements.
    EXPECT_EQ (all.size(), std::size (rows) + 72);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        // Stops this row before at() below would throw on a missing name.
        ASSERT_EQ (all.count (row.name), 1u);
        const auto& [element, parent] = all.at (row.name);

        EXPECT_EQ (parent, row.parent);
        // For example, straight's x 290.857177734375 must equal the stored number after conversion
        // to single precision.
        EXPECT_EQ (asFloat (element["x"]), static_cast<float> (row.x));
        EXPECT_EQ (asFloat (element["y"]), static_cast<float> (row.y));
        EXPECT_EQ (asFloat (element["width"]), static_cast<float> (row.width));
        EXPECT_EQ (asFloat (element["height"]), static_cast<float> (row.height));
        // A row with 0 frames requires the property to be absent, not zero.
        EXPECT_EQ (element.hasProperty ("numFrames"), row.numFrames != 0);
        if (row.numFrames != 0)
        {
            EXPECT_EQ (static_cast<int> (element["numFrames"]), row.numFrames);
        }
        // A missing imgFile reads as an empty string, so rows without a sprite expect "".
        EXPECT_EQ (element["imgFile"].toString(), juce::String (row.imgFile != nullptr ? row.imgFile : ""));
        EXPECT_EQ (element.hasProperty ("textContent"), row.text != nullptr);
        if (row.text != nullptr)
        {
            EXPECT_EQ (element["textContent"].toString(), row.text);
        }
        // isBg must be true on background and false or missing on every other row.
        EXPECT_EQ (static_cast<bool> (element["isBg"]), juce::String (row.name) == "background");
    }
}

TEST (LayoutDocument, OnlyThePanelsCarryBlurAndTheDeepShadow)
{
    const auto all = elementsByName();

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        const auto& element = all.at (row.name).element;
        // Whether this row's name is one of the panels.
        const auto isPanel = std::find_if (std::begin (panels), std::end (panels),
                                           [&] (auto* p) { return juce::String (p) == row.name; }) != std::end (panels);

        // Both properties must be present on the panels and absent everywhere else. Panels then
        // need blur 4 and a shadow with alpha 0.7, no offset and blur 32.
        EXPECT_EQ (element.hasProperty ("backgroundBlur"), isPanel);
        EXPECT_EQ (element.hasProperty ("shadow"), isPanel);
        if (! isPanel)
            continue;

        EXPECT_EQ (static_cast<double> (element["backgroundBlur"]), 4.0);
        expectBlackShadow (element["shadow"], 0.7f, 0, 32);
    }
}

TEST (LayoutDocument, TransposeValueIsDynamicTextOnAnAccentFill)
{
    // The transpose value is a vector element whose text changes at run time. It is skipped by the
    // shared label check below because its style is pinned here.
    const auto element = elementsByName().at ("transpose_slider").element;
    EXPECT_TRUE (static_cast<bool> (element["dynamicText"]));
    EXPECT_TRUE (static_cast<bool> (element["vector"]));

    const auto& visuals = element["visuals"];
    EXPECT_EQ (visuals["bg"].toString(), "#f1ffcc");

    // The same style is required in both the visuals and the text block.
    for (const auto& style : { visuals, element["text"] })
    {
        EXPECT_EQ (style["color"].toString(), "#2f2f2f");
        EXPECT_EQ (static_cast<double> (style["fontSize"]), 13.0);
        EXPECT_EQ (style["fontFamily"].toString(), "DM Sans");
        EXPECT_EQ (static_cast<int> (style["fontWeight"]), 700);
        EXPECT_EQ (style["textAlignHorizontal"].toString(), "CENTER");
    }

    // The box spans the element's full 41-unit width.
    const auto& text = element["text"];
    EXPECT_EQ (static_cast<int> (text["x"]), 0);
    EXPECT_EQ (static_cast<int> (text["y"]), 7);
    EXPECT_EQ (static_cast<int> (text["width"]), 41);
    EXPECT_EQ (static_cast<int> (text["height"]), 9);
}

// A text box that does not fit its element makes the loader grow the element's height.
TEST (LayoutDocument, EveryTextBlockFitsItsElementsHeight)
{
    // For example, transpose_slider's text at y 7, height 9 and font size 13 needs 7 + max (9, 13)
    // + ceil (2.6) = 23 units, exactly its element's height of 23.
    for (const auto& [name, placed] : elementsByName())
    {
        const auto& text = placed.element["text"];
        if (! text.isObject())
            continue;

        SCOPED_TRACE (name);
        const auto fontSize = asFloat (text["fontSize"]);
        const auto need = static_cast<int> (text["y"]) + std::max (static_cast<int> (text["height"]), (int) std::ceil (fontSize))
                        + (int) std::ceil (fontSize * 0.2f);
        // The element's height is rounded to the nearest integer before comparison.
        EXPECT_LE (need, juce::roundToInt (asFloat (placed.element["height"])));
    }
}

TEST (LayoutDocument, StaticLabelsUseTheEmbeddedFamiliesAndColours)
{
    for (const auto& [name, placed] : elementsByName())
    {
        const auto& text = placed.element["text"];
        // Keyboard keys and the transpose value are skipped here because their styles are checked
        // in their own tests.
        if (! text.isObject() || placed.parent == "keyboard" || name == "transpose_slider")
            continue;

        SCOPED_TRACE (name);
        // Family, weight and colour must each come from a small allowed set.
        EXPECT_TRUE (juce::StringArray ({ "DM Sans", "Roboto" }).contains (text["fontFamily"].toString()));
        EXPECT_TRUE (static_cast<int> (text["fontWeight"]) == 400 || static_cast<int> (text["fontWeight"]) == 700);
        EXPECT_TRUE (juce::StringArray ({ "#f1ffcc", "#2f2f2f" }).contains (text["color"].toString()));
    }

    // The test tone label's block is pinned to y 12 and height 10.
    const auto& testTone = elementsByName().at ("test_tone").element["text"];
    EXPECT_EQ (static_cast<int> (testTone["y"]), 12);
    EXPECT_EQ (static_cast<int> (testTone["height"]), 10);
}
