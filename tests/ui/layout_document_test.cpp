/*
 * Checks how a FigmaRenderer turns a JSON layout document into a tree of FigmaElement components.
 * Each test builds a FixtureLayout from a document string, usually wrapped by layoutWith onto the
 * 800 × 414 canvas. The FixtureLayout loads the document when it is constructed. The test then
 * looks elements up by name and checks their parsed fields, bounds, children, click behaviour or
 * typeface. Together the tests cover rejected documents, default values, text, shadow and fill
 * parsing, repeated names, nesting order, text overflow and teardown order.
 */
#include "support/ClickInterception.h"
#include "support/FixtureResources.h"

#include <gtest/gtest.h>

namespace
{
// A renderer that has not loaded reports 800 × 414. Once a document loads, its width and height
// replace those, and a missing width becomes 0 rather than staying 800.
TEST (LayoutDocument, DesignSizeComesFromTheDocumentOnceLoaded)
{
    FixtureResources none;
    FigmaRenderer unloaded (none.table());
    EXPECT_EQ (unloaded.designWidth, 800);
    EXPECT_EQ (unloaded.designHeight, 414);

    FixtureLayout withoutWidth (R"({ "height": 300, "elements": [] })");
    ASSERT_TRUE (withoutWidth.loaded);
    EXPECT_EQ (withoutWidth.renderer->designWidth, 0);
    EXPECT_EQ (withoutWidth.renderer->designHeight, 300);
    // The root component takes the design size as its bounds, so a zero width gives a zero-wide
    // root.
    EXPECT_EQ (withoutWidth.renderer->root.getBounds(), juce::Rectangle<int> (0, 0, 0, 300));
}

// Each document here is rejected: empty text, non-JSON text, a top-level array, an object without
// "elements", and one whose "elements" is an object rather than an array. Loading must fail with
// no elements created.
TEST (LayoutDocument, FailsBeforeBuildingAnythingWhenTheDocumentIsUnusable)
{
    const char* documents[] = {
        "",
        "not json",
        "[ 1, 2 ]",
        R"({ "width": 800, "height": 414 })",
        R"({ "width": 800, "height": 414, "elements": { "name": "x" } })",
    };

    for (const auto* document : documents)
    {
        FixtureLayout layout (document);
        EXPECT_FALSE (layout.loaded) << document;
        // Checked so that a failed load leaves no partial element list behind.
        EXPECT_TRUE (layout.renderer->elements.isEmpty()) << document;
    }

    FixtureResources none;
    FigmaRenderer withoutDocument (none.table());
    // This table has no "figma-elements.json" entry, which FixtureLayout would otherwise add, so
    // loading has no document to read.
    EXPECT_FALSE (withoutDocument.loadLayout());
}

// For the integer bounds, x 290.857 rounds to 291 and width 64.4 rounds to 64. layoutRect keeps
// the exact float, and the component's bounds start out equal to layoutBounds.
TEST (LayoutDocument, PositionsAreRoundedForBoundsAndKeptForTheRect)
{
    FixtureLayout layout (layoutWith (R"({ "name": "a", "x": 290.857177734375, "y": 199.5, "width": 64.4, "height": 55 })"));
    const auto& a = layout.element ("a");
    EXPECT_EQ (a.layoutBounds, juce::Rectangle<int> (291, 200, 64, 55)); // 199.5 rounds to even
    EXPECT_EQ (a.layoutRect.getX(), 290.857177734375f);
    EXPECT_EQ (a.getBounds(), a.layoutBounds);
}

// An element with only a name gets these values. Its justification is centredLeft, while a text
// block switches it to a top-based alignment.
TEST (LayoutDocument, MissingKeysKeepTheirDefaults)
{
    FixtureLayout layout (layoutWith (R"({ "name": "plain" })"));
    const auto& e = layout.element ("plain");
    EXPECT_EQ (e.opacity, 1.0f);
    EXPECT_EQ (e.numFrames, 1);
    EXPECT_EQ (e.fontWeight, 400);
    EXPECT_EQ (e.textColour.getARGB(), 0xffffffffu);
    EXPECT_EQ (e.justification.getFlags(), juce::Justification::centredLeft);
    EXPECT_EQ (e.shadow.colour.getARGB(), 0x90000000u);
    EXPECT_EQ (e.shadow.radius, 4);
    EXPECT_FALSE (e.hasShadow || e.hasInnerShadow || e.hasBackgroundBlur || e.hasTextBox || e.hasRadialGradient);
    EXPECT_EQ (e.gradientEdgeX, 1.0f);
    EXPECT_EQ (e.maskFrame, -1);
    EXPECT_EQ (e.innerShadowFrame, -1);
    EXPECT_TRUE (e.isVisible());
}

// "boxed" has x, y, width and height, so it gets a text box even with width 0; y 53.018 truncates
// to 53. letterSpacing -4 is stored as a hundredth, -0.04. The lower-case "center" is not
// recognised, so alignment falls back to topLeft. "heightless" has no height and so gets no box,
// but its "RIGHT" still sets topRight.
TEST (LayoutDocument, TextBlocksSetStyleAndTheirBoxOnlyWithAllFourKeys)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "boxed", "text": { "x": 4, "y": 53.018890380859375, "width": 0, "height": 14, "letterSpacing": -4,
                                     "textAlignHorizontal": "center", "fontSize": 10.5, "fontFamily": "Roboto", "fontWeight": 700,
                                     "color": "#2f2f2f" } },
        { "name": "heightless", "text": { "x": 1, "y": 2, "width": 3, "textAlignHorizontal": "RIGHT" } })"));

    const auto& boxed = layout.element ("boxed");
    EXPECT_TRUE (boxed.hasTextBox);
    EXPECT_EQ (boxed.textBox, juce::Rectangle<int> (4, 53, 0, 14));
    EXPECT_FLOAT_EQ (boxed.letterSpacing, -0.04f);
    EXPECT_EQ (boxed.justification.getFlags(), juce::Justification::topLeft);
    EXPECT_EQ (boxed.fontSize, 10.5f);
    EXPECT_EQ (boxed.fontFamily, "Roboto");
    EXPECT_EQ (boxed.fontWeight, 700);
    EXPECT_EQ (boxed.textColour.getARGB(), 0xff2f2f2fu);
    EXPECT_EQ (boxed.typeface, nullptr); // no fonts in this table, and no fallback

    const auto& heightless = layout.element ("heightless");
    EXPECT_FALSE (heightless.hasTextBox);
    EXPECT_EQ (heightless.justification.getFlags(), juce::Justification::topRight);
}

// Text keys override the same keys in visuals. A key that only visuals sets, like fontWeight 300
// here, survives.
TEST (LayoutDocument, TextOverridesTheStyleOfVisuals)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "e", "visuals": { "color": "#111111", "fontSize": 9, "fontWeight": 300 },
                       "text": { "color": "#222222", "fontSize": 12 } })"));
    const auto& e = layout.element ("e");
    EXPECT_EQ (e.textColour.getARGB(), 0xff222222u);
    EXPECT_EQ (e.fontSize, 12.0f);
    EXPECT_EQ (e.fontWeight, 300);
}

// For "soft", the colour's own 0x80 alpha is dropped and replaced by alpha 0.35, which is 0x59.
// Blur 10 becomes radius 10, and offsetX 1.9 truncates to 1. For "sharp", blur 0 is raised to
// radius 1. A negative inner blur is also raised to 1. A shadow given as a string instead of an
// object is ignored.
TEST (LayoutDocument, ShadowsStoreAtLeastRadiusOneAndTheirOwnAlpha)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "soft", "shadow": { "color": "#80102030", "alpha": 0.35, "blur": 10, "offsetX": 1.9, "offsetY": -4, "spread": 2 } },
        { "name": "sharp", "shadow": { "color": "#000000", "blur": 0 } },
        { "name": "inner", "innerShadow": { "color": "#ffffff", "alpha": 1, "blur": -3, "offsetX": 2, "offsetY": 3 } },
        { "name": "notAnObject", "shadow": "#000000" })"));

    const auto& soft = layout.element ("soft");
    EXPECT_TRUE (soft.hasShadow);
    EXPECT_EQ (soft.shadow.colour.getARGB(), 0x59102030u); // made opaque, then given 0.35
    EXPECT_EQ (soft.shadow.radius, 10);
    EXPECT_EQ (soft.shadow.offset, juce::Point<int> (1, -4));
    EXPECT_EQ (soft.shadowSpread, 2);

    const auto& sharp = layout.element ("sharp");
    EXPECT_EQ (sharp.shadow.radius, 1);
    EXPECT_EQ (sharp.shadow.colour.getAlpha(), 0); // no alpha: invisible

    const auto& inner = layout.element ("inner");
    EXPECT_TRUE (inner.hasInnerShadow);
    EXPECT_EQ (inner.innerShadowColour.getARGB(), 0xffffffffu);
    EXPECT_EQ (inner.innerShadowRadius, 1);
    EXPECT_EQ (inner.innerShadowOffsetX, 2);
    EXPECT_EQ (inner.innerShadowOffsetY, 3);

    EXPECT_FALSE (layout.element ("notAnObject").hasShadow);
}

// In "bgWins", bg takes precedence over fills, and bgOpacity 0.5 gives alpha 0x80. In "fills",
// only the first fill colour is used. A fill without a colour, an empty fills array and visuals
// given as an array all leave the fill transparent.
TEST (LayoutDocument, VisualsFillStrokeAndGradient)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "bgWins", "visuals": { "bg": "#f1ffcc", "bgOpacity": 0.5, "fills": [ { "color": "#ff0000" } ] } },
        { "name": "fills", "visuals": { "fills": [ { "color": "#ff0000" }, { "color": "#00ff00" } ],
                                        "strokes": [ { "color": "#0000ff" } ], "strokeWeight": 1.5, "radius": 6 } },
        { "name": "colourlessFill", "visuals": { "fills": [ { "opacity": 1 } ] } },
        { "name": "emptyFills", "visuals": { "fills": [] } },
        { "name": "gradient", "visuals": { "radialGradient": { "cx": 0.25, "ey": 0.75,
                                           "stops": [ { "pos": 0, "color": "#ff0000" }, { "pos": 1, "color": "#0000ff", "alpha": 0.5 } ] } } },
        { "name": "notVisuals", "visuals": [ 1, 2 ] })"));

    EXPECT_EQ (layout.element ("bgWins").fillColour.getARGB(), 0x80f1ffccu);

    const auto& fills = layout.element ("fills");
    EXPECT_EQ (fills.fillColour.getARGB(), 0xffff0000u);
    EXPECT_EQ (fills.strokeColour.getARGB(), 0xff0000ffu);
    EXPECT_EQ (fills.strokeWeight, 1.5f);
    EXPECT_EQ (fills.cornerRadius, 6.0f);

    EXPECT_EQ (layout.element ("colourlessFill").fillColour.getARGB(), 0x00000000u);
    EXPECT_EQ (layout.element ("emptyFills").fillColour.getARGB(), 0x00000000u);

    const auto& gradient = layout.element ("gradient");
    EXPECT_TRUE (gradient.hasRadialGradient);
    EXPECT_EQ (gradient.gradientCentreX, 0.25f);
    EXPECT_EQ (gradient.gradientCentreY, 0.0f); // always read: a missing one is 0
    // The edge X defaults to 1 on a plain element but reads 0 here, because this gradient object
    // has no "ex".
    EXPECT_EQ (gradient.gradientEdgeX, 0.0f);
    EXPECT_EQ (gradient.gradientEdgeY, 0.75f);
    ASSERT_EQ (gradient.gradientStops.size(), 2u);
    EXPECT_EQ (gradient.gradientStops[1].first, 1.0f);
    // The second stop's alpha of 0.5 becomes 0x80 on its blue.
    EXPECT_EQ (gradient.gradientStops[1].second.getARGB(), 0x800000ffu);

    EXPECT_EQ (layout.element ("notVisuals").fillColour.getARGB(), 0x00000000u);
}

// When names repeat, findElement returns the element that comes later in pre-order. All five
// elements, the nameless one included, are still kept in elements; only the name lookup leaves out
// the empty name.
TEST (LayoutDocument, TheLaterOfTwoEqualNamesWins)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "twin", "x": 1, "children": [ { "name": "twin", "x": 2 } ] },
        { "name": "pair", "x": 3 }, { "name": "pair", "x": 4 },
        { "name": "", "x": 5 })"));

    EXPECT_EQ (layout.element ("twin").layoutBounds.getX(), 2);  // a child beats its parent
    EXPECT_EQ (layout.element ("pair").layoutBounds.getX(), 4);  // a later sibling beats an earlier one
    EXPECT_EQ (layout.renderer->findElement (""), nullptr);      // empty names are never entered
    EXPECT_EQ (layout.renderer->elements.size(), 5);
}

// Non-object entries such as the 7 and "skipped" are dropped, so parent has two children and root
// has two. Each element becomes a child component of its parent element, and top-level elements
// become children of root.
TEST (LayoutDocument, ElementsNestAndStackInDocumentOrder)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "parent", "children": [ { "name": "first" }, 7, { "name": "second", "children": [ { "name": "grandchild" } ] } ] },
        "skipped",
        { "name": "sibling" })"));

    auto& parent = layout.element ("parent");
    ASSERT_EQ (parent.getNumChildComponents(), 2);
    EXPECT_EQ (parent.getChildComponent (0), &layout.element ("first"));
    EXPECT_EQ (parent.getChildComponent (1), &layout.element ("second"));
    EXPECT_EQ (layout.element ("grandchild").getParentComponent(), &layout.element ("second"));
    EXPECT_EQ (layout.renderer->root.getNumChildComponents(), 2);
    EXPECT_EQ (layout.renderer->root.getChildComponent (1), &layout.element ("sibling"));

    // Pre-order: every parent before its children.
    const char* order[] = { "parent", "first", "second", "grandchild", "sibling" };

    for (int i = 0; i < 5; ++i)
        EXPECT_EQ (layout.renderer->elements[i]->name, order[i]);
}

// With one frame and no blur, an element passes its own clicks through but lets its children take
// theirs. Any backgroundBlur, even 0.2, makes it take clicks itself, and so does having more than
// one frame.
TEST (LayoutDocument, ClickInterceptionFollowsFramesBlurAndWidgets)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "art", "numFrames": 1 },
        { "name": "blurredPanel", "numFrames": 1, "backgroundBlur": 4 },
        { "name": "button", "numFrames": 3 },
        { "name": "blurredButton", "numFrames": 6, "backgroundBlur": 0.2 })"));

    const std::pair<const char*, ClickInterception> cases[] = {
        { "art", { false, true } },
        { "blurredPanel", { true, true } },
        { "button", { true, false } }, // the framework's default: children are hit-tested anyway
        { "blurredButton", { true, true } },
    };

    for (const auto& [name, expected] : cases)
        EXPECT_EQ (clickInterceptionOf (layout.element (name)), expected) << name;
}

// The component grows when its text would not fit its height, but layoutBounds keeps the
// document's height. An element without a text box never grows, even with fontSize 40.
TEST (LayoutDocument, TextThatWouldOverflowGrowsTheComponentOnly)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "fits", "height": 34, "text": { "x": 50, "y": 12, "width": 63, "height": 10, "fontSize": 13.714285850524902 } },
        { "name": "grows", "height": 20, "text": { "x": 50, "y": 12, "width": 63, "height": 10, "fontSize": 13.714285850524902 } },
        { "name": "boxless", "height": 5, "text": { "fontSize": 40 } })"));

    EXPECT_EQ (layout.element ("fits").getHeight(), 34);  // needs 12 + 14 + 3 = 29
    EXPECT_EQ (layout.element ("grows").getHeight(), 29);
    EXPECT_EQ (layout.element ("grows").layoutBounds.getHeight(), 20);
    EXPECT_EQ (layout.element ("boxless").getHeight(), 5);
}

// Only DMSans-Bold.ttf is in the table. "DM Sans" at 700 resolves to the same typeface that
// getTypeface returns, while Roboto at 700 has no file and stays null.
TEST (LayoutDocument, TypefacesComeFromTheFontTableWithoutFallback)
{
    FixtureResources fonts;
    fonts.file ("DMSans-Bold.ttf", fontFile ("DMSans-Bold.ttf"));
    FixtureLayout layout (layoutWith (R"(
        { "name": "bold", "text": { "fontFamily": "DM Sans", "fontWeight": 700 } },
        { "name": "robotoBold", "text": { "fontFamily": "Roboto", "fontWeight": 700 } })"),
                          std::move (fonts));

    EXPECT_NE (layout.element ("bold").typeface, nullptr);
    EXPECT_EQ (layout.element ("bold").typeface, layout.renderer->getTypeface ("DM Sans", 700));
    EXPECT_EQ (layout.element ("robotoBold").typeface, nullptr);
}

// Three trues mean every element, outer included, was deleted while still attached, so root
// outlives the elements.
TEST (LayoutDocument, DestructionTakesChildrenBeforeParents)
{
    auto layout = std::make_unique<FixtureLayout> (layoutWith (R"(
        { "name": "outer", "children": [ { "name": "inner", "children": [ { "name": "innermost" } ] } ] })"));

    // Each element must still have its parent when it goes, or it was deleted after it.
    struct Watch : juce::ComponentListener
    {
        void componentBeingDeleted (juce::Component& c) override { hadParent.push_back (c.getParentComponent() != nullptr); }
        std::vector<bool> hadParent;
    } watch;

    // watch outlives the reset below, so the pointer each element keeps to it is still valid
    // during deletion.
    for (auto* e : layout->renderer->elements)
        e->addComponentListener (&watch);

    layout.reset();
    EXPECT_EQ (watch.hadParent, (std::vector<bool> { true, true, true }));
}
} // namespace
