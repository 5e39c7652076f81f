/*
 * Feeds malformed, deeply nested, huge and wrongly typed input to the JSON guard, the layout
 * loader and SVG loading, and checks that each case is refused, bounded or loaded without
 * crashing. Layouts come from layoutWith and are loaded into a FixtureLayout, with
 * FixtureResources supplying any files, text or bytes they refer to. Most tests end with
 * paintTwice, so the effects are also painted with the extreme values.
 */
#include "support/FixtureResources.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "ui/GuardedJson.h"

#include <gtest/gtest.h>

namespace
{
juce::String repeated (const std::string& text, int times)
{
    std::string result;
    // The full size is reserved up front, since callers repeat text up to 100000 times.
    result.reserve (text.size() * (size_t) times);

    for (int i = 0; i < times; ++i)
        result += text;

    return juce::String (result);
}

/** Paints the whole tree at the editor's largest scale and runs the captures it asks for. */
void paintTwice (FigmaRenderer& renderer)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        // 120 × 62 pixels at scale 0.15 covers about 800 × 413 layout units.
        renderImage (120, 62, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (0.15f));
            renderer.root.paintEntireComponent (g, false);
        });
        // Pumping between the passes delivers any captures the first pass requested, so the second
        // pass paints with them.
        pumpPendingMessages();
    }
}

TEST (HostileInput, JsonNestedDeeperThanAnyDocumentIsRefusedBeforeParsing)
{
    // Depth 64 parses and 65 is refused; the refusal comes before parsing, so even 100000 open
    // brackets are never handed to the parser.
    EXPECT_TRUE (guardedjson::parse (repeated ("[", 100000)).isVoid());
    EXPECT_TRUE (guardedjson::parse (repeated ("[", 65) + repeated ("]", 65)).isVoid());
    EXPECT_TRUE (guardedjson::parse (repeated ("[", 64) + repeated ("]", 64)).isArray());

    // Brackets inside strings are text, not nesting.
    EXPECT_TRUE (guardedjson::parse ("{ \"name\": \"" + repeated ("[{", 1000) + "\\\"\" }").isObject());
}

TEST (HostileInput, NumbersTooLongForTheParserAreRefusedBeforeParsing)
{
    struct Case { const char* text; bool parses; };
    const Case cases[] = {
        { "[123456789012345678]", true },            // 18 digits fit
        { "[-123456789012345678]", true },
        { "[1234567890123456789]", false },          // 19 may not
        { "[1111111111111111111111.5]", false },     // the digits before a fraction count too
        { "[0.12345678901234567890123]", true },     // a long fraction is read as a double
        { "[1.5e123456789]", true },                 // an exponent of nine digits is read (as infinity)
        { "[2e-000000000000000000007]", false },     // ten or more are refused, even as leading zeros
        { "[1.5e1234567890]", false },
        { "[1, 2, 3, 123456789012345678]", true },   // each number counts on its own
        { "[\"12345678901234567890123\"]", true }, // digits in strings are text
        { "[- 5]", true },                           // the parser lets space follow the sign
        { "[-<00000077777777775]", false },          // anything else would be read as a digit
        { "[-\"a\"]", false },
        { "[\"-<\", -1]", true },                  // a sign inside a string is text
    };

    // A case parses when the result is not void.
    for (const auto& c : cases)
        EXPECT_EQ (! guardedjson::parse (c.text).isVoid(), c.parses) << c.text;

    // A sign at the end, or before a nul the text carries on after, is refused: the parser would
    // take the nul as a digit and read on past it.
    EXPECT_TRUE (guardedjson::parse ("[-").isVoid());
    // The literal is split so that \0 is followed by a separate '1' rather than read as the escape
    // \01; the length passed leaves out the literal's final terminator.
    const char signBeforeNul[] = "[-\0" "1, 55555555555555555555555]";
    EXPECT_TRUE (guardedjson::parse (juce::String::fromUTF8 (signBeforeNul, (int) sizeof (signBeforeNul) - 1)).isVoid());
}

TEST (HostileInput, ElementsNestedAThousandDeepMakeTheLoadFail)
{
    // A thousand nested elements fail the whole load and leave elements empty, while thirty levels
    // load all thirty.
    const auto deep = repeated (R"({ "name": "e", "children": [ )", 1000) + repeated (" ] }", 1000);
    FixtureLayout layout (layoutWith (deep));
    EXPECT_FALSE (layout.loaded);
    EXPECT_TRUE (layout.renderer->elements.isEmpty());

    const auto shallow = repeated (R"({ "name": "e", "children": [ )", 30) + repeated (" ] }", 30);
    FixtureLayout fine (layoutWith (shallow));
    EXPECT_TRUE (fine.loaded);
    EXPECT_EQ (fine.renderer->elements.size(), 30);
}

TEST (HostileInput, AThemeNestedTooDeepIsIgnored)
{
    FixtureResources resources;
    // The theme's itemHeight holds 5000 open brackets; the theme is dropped but the layout still
    // loads.
    resources.text ("theme.json", R"({ "menu": { "itemHeight": )" + repeated ("[", 5000) + " } }");
    FixtureLayout layout (layoutWith (""), std::move (resources));
    EXPECT_TRUE (layout.loaded);
}

TEST (HostileInput, TenThousandElementsLoadAndPaint)
{
    juce::StringArray entries;

    for (int i = 0; i < 10000; ++i)
        entries.add (R"({ "name": "e)" + juce::String (i) + R"(", "x": )" + juce::String (i % 800)
                     + R"(, "y": 3, "width": 5, "height": 5, "visuals": { "bg": "#336699" } })");

    FixtureLayout layout (layoutWith (entries.joinIntoString (",")));
    ASSERT_TRUE (layout.loaded);
    EXPECT_EQ (layout.renderer->elements.size(), 10000);
    EXPECT_EQ (layout.element ("e9999").layoutBounds.getX(), 9999 % 800);
    paintTwice (*layout.renderer);
}

TEST (HostileInput, ValuesOfTheWrongTypeReadAsMissing)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": 12, "x": "left", "numFrames": "many", "imgFile": [], "children": { "a": 1 }, "text": [ 1 ],
          "visuals": { "fills": "red", "strokes": [ 3 ], "radialGradient": { "stops": [ 1, "two", {} ] } },
          "shadow": { "color": 7, "alpha": "0.5", "blur": null } },
        null, true, 3.5, [ [] ])"));

    // The entries after the first are not objects, so only one element loads.
    ASSERT_TRUE (layout.loaded);
    ASSERT_EQ (layout.renderer->elements.size(), 1);
    // The numeric name 12 is still found as "12", and x and numFrames fall back to 0.
    const auto& e = layout.element ("12");
    EXPECT_EQ (e.layoutRect.getX(), 0.0f);
    EXPECT_EQ (e.numFrames, 0);
    // The stops array keeps its three entries although none of them is a stop object, and blur
    // null leaves a shadow radius of 1.
    EXPECT_EQ (e.gradientStops.size(), 3u);
    EXPECT_EQ (e.shadow.radius, 1);
    paintTwice (*layout.renderer);
}

TEST (HostileInput, AbsurdNumbersStayBoundedAndPaint)
{
    FixtureResources resources;
    // strip.png is 8 rows tall.
    resources.bytes ("strip.png", pngOf (juce::Image (juce::Image::ARGB, 4, 8, true)));
    resources.bytes ("dot.png", pngOf (juce::Image (juce::Image::ARGB, 2, 2, true)));
    resources.file ("six.svg", fixtureFile ("six_frames.svg"));

    FixtureLayout layout (layoutWith (R"(
        { "name": "far", "x": 1e300, "y": -1e300, "width": 1e40, "height": -5, "numFrames": 1e12, "imgFile": "six.svg" },
        { "name": "strip", "width": 50, "height": 50, "numFrames": 2000000000, "imgFile": "strip.png" },
        { "name": "huge", "width": 100000, "height": 100000, "imgFile": "six.svg", "backgroundBlur": 1e9,
          "shadow": { "color": "#000000", "alpha": 1, "blur": 1e9, "spread": 2e9, "offsetX": -2147483648, "offsetY": 1e99 },
          "innerShadow": { "color": "#000000", "alpha": 1, "blur": 1e9, "offsetX": 2e9 } },
        { "name": "panel", "width": 300, "height": 200, "numFrames": 6, "imgFile": "six.svg", "opacity": -3, "backgroundBlur": 1e9,
          "shadow": { "color": "#000000", "alpha": 1, "blur": 100000, "spread": 100000, "offsetX": 5, "offsetY": 5 },
          "innerShadow": { "color": "#ffffff", "alpha": 1, "blur": 100000, "offsetX": -2e9, "offsetY": 3 } },
        { "name": "text", "width": 40, "height": 10, "textContent": "x", "dynamicText": true,
          "text": { "fontSize": 1e30, "letterSpacing": 1e30, "x": 2e9, "y": 2e9, "width": 2e9, "height": 2e9 } },
        { "name": "zeroBlur", "width": 30, "height": 30, "backgroundBlur": 0, "visuals": { "bg": "#ffffff" } },
        { "name": "vast", "width": 100000, "height": 100000, "imgFile": "dot.png" })"),
                          std::move (resources));

    ASSERT_TRUE (layout.loaded);
    EXPECT_TRUE (layout.element ("strip").frames.isEmpty()); // more frames than rows
    paintTwice (*layout.renderer);

    EXPECT_TRUE (layout.element ("huge").maskImage.isNull()); // too large for effects
    EXPECT_EQ (layout.element ("huge").shadow.offset, juce::Point<int> (-1024, 1024)) << "offsets stop at the limit";
    // Inner-shadow offsets are clamped like the outer one: 2e9 becomes 1024, −2e9 becomes −1024,
    // and 3 passes unchanged.
    EXPECT_EQ (layout.element ("huge").innerShadowOffsetX, 1024);
    EXPECT_EQ (layout.element ("panel").innerShadowOffsetX, -1024);
    EXPECT_EQ (layout.element ("panel").innerShadowOffsetY, 3);
    // panel still gets its shadow image despite a blur and spread of 100000, and a backgroundBlur
    // of 0 still yields a blurred background.
    EXPECT_TRUE (layout.element ("panel").shadowImage.isValid());
    EXPECT_TRUE (layout.element ("zeroBlur").blurredBackground.isValid());
}

TEST (HostileInput, SvgsThatDoNotParseAreTooDeepOrHugeGiveNoCrash)
{
    const auto deep = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                      + repeated ("<g>", 1000) + repeated ("</g>", 1000) + "</svg>";
    const auto giant = R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="1e9" viewBox="0 0 1e9 1e9">)"
                       R"(<rect x="0" y="0" width="1e9" height="1e9" fill="#ff0000"/></svg>)";
    // The framework's drawables take time quadratic in the number of siblings, so this stays
    // moderate; the embedded art is far smaller.
    const auto crowded = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                         + repeated (R"(<rect x="1" y="1" width="8" height="8" fill="#00ff00"/>)", 3000) + "</svg>";

    FixtureResources resources;
    // text and file return the resources, so the calls chain.
    resources.text ("deep.svg", deep).text ("giant.svg", giant).text ("crowded.svg", crowded)
             .text ("text.svg", "plain text").text ("empty.svg", "").file ("broken.svg", fixtureFile ("broken.svg"));

    FixtureLayout layout (layoutWith (R"(
        { "name": "deep", "width": 10, "height": 10, "imgFile": "deep.svg" },
        { "name": "giant", "width": 10, "height": 10, "numFrames": 3, "imgFile": "giant.svg", "shadow": { "alpha": 1 } },
        { "name": "crowded", "width": 10, "height": 10, "imgFile": "crowded.svg" },
        { "name": "text", "width": 10, "height": 10, "imgFile": "text.svg" },
        { "name": "empty", "width": 10, "height": 10, "imgFile": "empty.svg" },
        { "name": "broken", "width": 10, "height": 10, "imgFile": "broken.svg" })"),
                          std::move (resources));

    ASSERT_TRUE (layout.loaded);

    // Deep nesting, plain text, empty text and the broken fixture all leave no vector frames.
    for (const auto* name : { "deep", "text", "empty", "broken" })
        EXPECT_TRUE (layout.element (name).vectorFrames.empty()) << name;

    // The giant and crowded files each load as one picture, giant despite asking for 3 frames.
    EXPECT_EQ (layout.element ("giant").vectorFrames.size(), 1u);
    EXPECT_EQ (layout.element ("crowded").vectorFrames.size(), 1u);
    paintTwice (*layout.renderer);
}
} // namespace
