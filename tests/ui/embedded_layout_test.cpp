/*
 * Checks what the renderer builds from its embedded layout document: the design size, where each
 * named element sits and which element holds it, the order and geometry of the keyboard's keys,
 * panel effects, the transpose value text, click interception, the two wheel sliders and the
 * shared menu theme. One renderer serves the whole suite. SetUpTestSuite calls addWheelSliders on
 * it before loadLayout, and the tests then read it through element(). TearDownTestSuite deletes
 * the renderer and then releases the menu theme's typefaces.
 */
#include "editor/widgets/FilmstripSlider.h"
#include "editor/widgets/FilmstripSliderFactory.h"
#include "support/ClickInterception.h"
#include "ui/FigmaRenderer.h"
#include "ui/MenuTheme.h"

#include <gtest/gtest.h>

namespace
{
/** The plug-in's own layout, loaded once for all tests here. */
class EmbeddedLayout : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        renderer = new FigmaRenderer();
        addWheelSliders (*renderer);
        // The result is stored rather than asserted here, because SetUpTestSuite cannot fail a
        // single test; LoadsAtTheDesignSize asserts it.
        loaded = renderer->loadLayout();
    }

    static void TearDownTestSuite()
    {
        delete renderer;
        renderer = nullptr;
        // getMenuTheme returns a shared record that outlives the renderer, so its typefaces are
        // released separately, after the renderer is deleted.
        getMenuTheme().releaseTypefaces();
    }

    // Looks the name up with findElement and throws std::runtime_error when it is absent, so gtest
    // reports the missing name as an error in that test instead of dereferencing null.
    static FigmaElement& element (const char* name)
    {
        auto* found = renderer->findElement (name);

        if (found == nullptr)
            throw std::runtime_error (std::string ("no element ") + name);

        return *found;
    }

    // Shared by every test in the suite and set only between SetUpTestSuite and TearDownTestSuite.
    static inline FigmaRenderer* renderer = nullptr;
    static inline bool loaded = false;
};

TEST_F (EmbeddedLayout, LoadsAtTheDesignSize)
{
    ASSERT_TRUE (loaded);
    EXPECT_EQ (renderer->designWidth, 800);
    EXPECT_EQ (renderer->designHeight, 414);
    // The root's bounds must be exactly the design size, anchored at 0, 0.
    EXPECT_EQ (renderer->root.getBounds(), juce::Rectangle<int> (0, 0, 800, 414));
}

// One expected element; a null parent means the element hangs directly on renderer->root.
struct Placement
{
    const char* name;
    const char* parent; // nullptr for the root
    juce::Rectangle<int> bounds;
    int numFrames;
};

TEST_F (EmbeddedLayout, NamedElementsSitWhereTheDocumentPutsThem)
{
    const Placement placements[] = {
        { "background", nullptr, { 0, 0, 800, 414 }, 1 },
        { "walk_down", "background", { 292, 385, 96, 19 }, 3 },
        { "walk_up", "background", { 414, 385, 96, 19 }, 3 },
        { "keyboard", nullptr, { 63, 304, 715, 74 }, 1 },
        { "modwheel", nullptr, { 35, 313, 16, 60 }, 128 },
        { "pitchwheel", nullptr, { 15, 313, 16, 60 }, 128 },
        { "synth_lead_mode", nullptr, { 31, 72, 206, 154 }, 6 },
        { "auto_walk", nullptr, { 265, 72, 253, 195 }, 6 },
        { "straight", nullptr, { 291, 199, 64, 55 }, 6 },
        { "dotted", nullptr, { 359, 199, 64, 55 }, 6 },
        { "triplet", nullptr, { 427, 199, 64, 55 }, 6 },
        { "speed_32nd", nullptr, { 466, 164, 34, 23 }, 6 },
        { "speed_whole", nullptr, { 281, 164, 34, 23 }, 6 },
        { "mw_to_vel", nullptr, { 281, 84, 64, 27 }, 6 },
        { "transpose", nullptr, { 546, 72, 223, 133 }, 1 },
        { "transpose_dec", nullptr, { 662, 88, 19, 23 }, 3 },
        { "transpose_slider", nullptr, { 682, 88, 41, 23 }, 1 },
        { "transpose_inc", nullptr, { 724, 88, 19, 23 }, 3 },
        { "title", nullptr, { 287, 22, 227, 27 }, 1 },
        { "test_tone", nullptr, { 29, 20, 140, 34 }, 6 },
    };

    // Both layoutBounds and the live component bounds are compared, so an element that is moved
    // after loading fails as surely as one that was loaded wrongly.
    for (const auto& p : placements)
    {
        const auto& e = element (p.name);
        EXPECT_EQ (e.layoutBounds, p.bounds) << p.name;
        EXPECT_EQ (e.getBounds(), p.bounds) << p.name;
        EXPECT_EQ (e.numFrames, p.numFrames) << p.name;

        // A null parent maps to renderer->root; otherwise the parent is looked up by name, so
        // walk_down, for example, must be a child of background and not of root.
        auto* expectedParent = p.parent != nullptr ? static_cast<juce::Component*> (&element (p.parent)) : &renderer->root;
        EXPECT_EQ (e.getParentComponent(), expectedParent) << p.name;
    }

    // layoutRect keeps the fractional position and layoutBounds the rounded one: straight's x of
    // 290.857… rounds to the 291 in the table above.
    EXPECT_FLOAT_EQ (element ("straight").layoutRect.getX(), 290.857177734375f);
}

TEST_F (EmbeddedLayout, KeyboardHoldsSeventyTwoKeysHighestOctaveFirst)
{
    const auto& keyboard = element ("keyboard");
    // Seventy-two children are six octaves of twelve keys, numbered 0 to 5. Children follow
    // document order, from octave 5 down to csharp0 at index 71.
    ASSERT_EQ (keyboard.getNumChildComponents(), 72);

    // Within an octave the white keys b down to c come first, then the sharps from asharp down.
    const char* firstOctave[] = { "b5", "a5", "g5", "f5", "e5", "d5", "c5", "asharp5", "gsharp5", "fsharp5", "dsharp5", "csharp5" };

    for (int i = 0; i < 12; ++i)
        EXPECT_EQ (dynamic_cast<FigmaElement*> (keyboard.getChildComponent (i))->name, firstOctave[i]);

    EXPECT_EQ (dynamic_cast<FigmaElement*> (keyboard.getChildComponent (71))->name, "csharp0");
}

TEST_F (EmbeddedLayout, KeysCarryTheirGeometryLabelAndShadow)
{
    // The widths in layout units that the key positions are multiples of.
    constexpr float octave = 119.18856811523438f;
    constexpr float whitePitch = 17.03143310546875f;

    const auto& c3 = element ("c3");
    // c3 starts three octave widths along and 4 units below the keyboard's top, and its two frames
    // are vector pictures.
    EXPECT_NEAR (c3.layoutRect.getX(), 3 * octave, 1.0e-3f);
    EXPECT_EQ (c3.layoutRect.getY(), 4.0f);
    EXPECT_EQ (c3.layoutBounds.getWidth(), 16);
    EXPECT_EQ (c3.layoutBounds.getHeight(), 70);
    EXPECT_EQ (c3.numFrames, 2);
    EXPECT_EQ (c3.textContent, "3");
    EXPECT_TRUE (c3.dynamicText);
    EXPECT_EQ (c3.textBox, juce::Rectangle<int> (4, 53, 0, 14));
    EXPECT_NEAR (c3.fontSize, 10.406142f, 1.0e-5f);
    EXPECT_FLOAT_EQ (c3.letterSpacing, 0.08f);
    EXPECT_EQ (c3.typeface, renderer->getTypeface ("DM Sans", 700));
    EXPECT_EQ (c3.vectorFrames.size(), 2u);

    // a is the sixth white key of an octave (c d e f g a), so a2 lies 2 octaves plus 5 white
    // pitches along; unlike c3, it has an empty label.
    EXPECT_NEAR (element ("a2").layoutRect.getX(), 2 * octave + 5 * whitePitch, 1.0e-3f);
    EXPECT_EQ (element ("a2").textContent, "");

    // Black keys are narrower and shorter than white keys (12 × 47 against 16 × 70) and carry a
    // shadow offset 4 units down.
    const auto& fsharp1 = element ("fsharp1");
    EXPECT_NEAR (fsharp1.layoutRect.getX(), octave + 61.589996337890625f, 1.0e-3f);
    EXPECT_EQ (fsharp1.layoutBounds.getWidth(), 12);
    EXPECT_EQ (fsharp1.layoutBounds.getHeight(), 47);
    EXPECT_TRUE (fsharp1.hasShadow);
    EXPECT_EQ (fsharp1.shadow.radius, 10);
    EXPECT_EQ (fsharp1.shadow.offset, juce::Point<int> (0, 4));
    EXPECT_EQ (fsharp1.shadow.colour.getARGB(), 0x59000000u);
}

TEST_F (EmbeddedLayout, PanelsBlurTheirBackdropAndCastAShadow)
{
    // All three panels share the same blur, shadow radius and colour, and they report
    // ClickInterception { true, true }, whereas the art tested below reports { false, true }.
    for (const auto* name : { "synth_lead_mode", "auto_walk", "transpose" })
    {
        const auto& panel = element (name);
        EXPECT_TRUE (panel.hasBackgroundBlur) << name;
        EXPECT_EQ (panel.backgroundBlur, 4.0f) << name;
        EXPECT_TRUE (panel.hasShadow) << name;
        EXPECT_EQ (panel.shadow.radius, 32) << name;
        EXPECT_EQ (panel.shadow.colour.getARGB(), 0xb2000000u) << name;
        EXPECT_EQ (clickInterceptionOf (panel), (ClickInterception { true, true })) << name;
    }

    EXPECT_EQ (element ("transpose").vectorFrames.size(), 1u);
}

TEST_F (EmbeddedLayout, TransposeValueIsTheOnlyDrawnText)
{
    // The transpose value has no sprite, so its "0" is drawn as text in a centred-top box that
    // spans the full 41-unit width of the element.
    const auto& value = element ("transpose_slider");
    EXPECT_TRUE (value.dynamicText);
    EXPECT_EQ (value.textContent, "0");
    EXPECT_EQ (value.fillColour.getARGB(), 0xfff1ffccu);
    EXPECT_EQ (value.textColour.getARGB(), 0xff2f2f2fu);
    EXPECT_EQ (value.fontSize, 13.0f);
    EXPECT_EQ (value.typeface, renderer->getTypeface ("DM Sans", 700));
    EXPECT_EQ (value.justification.getFlags(), juce::Justification::centredTop);
    EXPECT_TRUE (value.hasTextBox);
    EXPECT_EQ (value.textBox, juce::Rectangle<int> (0, 7, 41, 9));
    EXPECT_FALSE (value.hasSprite());
}

TEST_F (EmbeddedLayout, StaticLabelsFitTheirElements)
{
    // 12 + max (10, 14) + ceil (2.74) = 29 fits into the 34 units of the element.
    EXPECT_EQ (element ("test_tone").getHeight(), 34);
    // 7 + max (9, 13) + ceil (2.6) = 23: exactly the value box's height.
    EXPECT_EQ (element ("transpose_slider").getHeight(), 23);
}

TEST_F (EmbeddedLayout, ArtWithoutFramesLetsClicksThrough)
{
    // Each of these elements has numFrames 1 in the placements table.
    for (const auto* name : { "background", "keyboard", "title", "transpose_slider" })
        EXPECT_EQ (clickInterceptionOf (element (name)), (ClickInterception { false, true })) << name;
}

TEST_F (EmbeddedLayout, WheelsBecomeSpriteSliders)
{
    for (const auto* name : { "modwheel", "pitchwheel" })
    {
        // findSlider returns the widget created for that name during the load.
        auto* slider = dynamic_cast<FilmstripSlider*> (renderer->findSlider (name));
        ASSERT_NE (slider, nullptr) << name;
        EXPECT_EQ (slider->frameDrawables.size(), 128u);
        EXPECT_EQ (slider->numFrames, 128);

        auto& wheel = element (name);
        EXPECT_EQ (slider->getParentComponent(), &wheel);
        // The slider fills its wheel element, and the 128 frames live in the slider's
        // frameDrawables while the wheel's own vectorFrames stays empty.
        EXPECT_EQ (slider->getBounds(), wheel.getLocalBounds());
        EXPECT_TRUE (wheel.vectorFrames.empty());
        EXPECT_EQ (clickInterceptionOf (wheel), (ClickInterception { false, true }));
    }

    // Only the two wheels get a slider, so test_tone has none and widgets holds exactly 2.
    EXPECT_EQ (renderer->findSlider ("test_tone"), nullptr);
    EXPECT_EQ (renderer->widgets.size(), 2);
}

TEST_F (EmbeddedLayout, SpritesComeFromTheirFiles)
{
    EXPECT_EQ (element ("walk_down").vectorFrames.size(), 1u); // one plain picture for three frames
    EXPECT_EQ (element ("test_tone").vectorFrames.size(), 6u);
    EXPECT_EQ (element ("transpose_inc").vectorFrames.size(), 3u);

    const auto& background = element ("background");
    // The background bitmap is 1600 × 828, twice the 800 × 414 design size.
    EXPECT_EQ (background.image.getWidth(), 1600);
    EXPECT_EQ (background.image.getHeight(), 828);
    EXPECT_TRUE (background.isBg);
}

TEST_F (EmbeddedLayout, ThemeFillsTheSharedMenuRecord)
{
    const auto& theme = getMenuTheme();
    EXPECT_EQ (theme.bg.getARGB(), 0xffd4d4d4u);
    EXPECT_EQ (theme.hoverBg.getARGB(), 0x59007affu);
    EXPECT_EQ (theme.leftPad, 24);
    EXPECT_EQ (theme.shadowMargin, 8);
    EXPECT_EQ (theme.menuSize, 12.0f);
    EXPECT_EQ (theme.menuHeaderSize, 0.0f);
    EXPECT_EQ (theme.itemHeight, 24);
    // The menu uses the very typeface objects that getTypeface returns for weights 400 and 700, so
    // the menu and the layout share them.
    EXPECT_EQ (theme.regularTypeface, renderer->getTypeface ("DM Sans", 400));
    EXPECT_EQ (theme.boldTypeface, renderer->getTypeface ("DM Sans", 700));
    EXPECT_NE (theme.boldTypeface, nullptr);
}
} // namespace
