/*
 * Checks what FigmaElement paints: drop shadows and their opacity, the order of fill, sprite,
 * overlay and stroke, radial gradients, choosing and clamping sprite frames, when effect caches
 * are remade, text drawing, textArea's placement rules, and the backdrop blur. Helpers give an
 * element layout bounds plus a bitmap, fixture SVG frames or a hard shadow. Tests paint with
 * renderComponent over a chosen area, sometimes larger than the element to see beyond it, and then
 * read pixels.
 */
#include "support/FixtureResources.h"
#include "support/Rendering.h"
#include "ui/BackdropBlur.h"
#include "ui/TextArea.h"

#include <gtest/gtest.h>

namespace
{
juce::Image solid (int width, int height, juce::Colour colour)
{
    // Left uncleared on creation, since the following clear sets every pixel anyway.
    juce::Image image (juce::Image::ARGB, width, height, false);
    image.clear (image.getBounds(), colour);
    return image;
}

/** Gives the element a layout size and places it at the origin. */
void place (FigmaElement& element, int width, int height)
{
    // The layout bounds are set as well as the component bounds, since drawing and textArea read
    // the layout size.
    element.layoutBounds = { width, height };
    element.setBounds (element.layoutBounds);
}

/** An element of the given size drawing a bitmap of its own size. */
void shape (FigmaElement& element, int width, int height, juce::Colour spriteColour)
{
    place (element, width, height);
    element.image = solid (width, height, spriteColour);
}

/** An element of the given size drawing the frames of a fixture SVG. */
void giveFixtureSprite (FigmaElement& element, const char* fixture, int numFrames, int width, int height)
{
    FixtureResources resources;
    resources.file (fixture, fixtureFile (fixture));
    FigmaRenderer renderer (resources.table());
    place (element, width, height);
    element.numFrames = numFrames;
    // The renderer is destroyed on return, while vectorFrames keeps its drawables. This works
    // because loadSvgFrames gives each caller drawables of its own.
    element.vectorFrames = renderer.loadSvgFrames (fixture, numFrames);
}

/** A black drop shadow that stays fully dark for a few units around the art. */
void giveHardShadow (FigmaElement& element, juce::uint8 alpha)
{
    element.hasShadow = true;
    // A radius of 1 with a spread of 4 keeps the shadow fully dark for several units past the art.
    element.shadow = juce::DropShadow (juce::Colours::black.withAlpha (alpha), 1, {});
    element.shadowSpread = 4;
}

TEST (ElementDrawing, ShadowsAreDrawnOutsideTheElementUnlessItIsABackground)
{
    FigmaElement element;
    shape (element, 10, 10, juce::Colours::white);
    giveHardShadow (element, 255);

    // Rendering from (-5, -5), pixel (3, 10) is element point (-2, 5), two units left of the art
    // and inside the spread.
    EXPECT_EQ (pixelAt (renderComponent (element, { -5, -5, 20, 20 }), 3, 10).getAlpha(), 255);

    // A background element never draws its shadow.
    element.isBg = true;
    EXPECT_EQ (pixelAt (renderComponent (element, { -5, -5, 20, 20 }), 3, 10).getAlpha(), 0);
}

TEST (ElementDrawing, OpacityScalesTheShadowAlpha)
{
    FigmaElement element;
    shape (element, 10, 10, juce::Colours::white);
    giveHardShadow (element, 178);

    EXPECT_EQ (pixelAt (renderComponent (element, { -5, -5, 20, 20 }), 3, 10).getAlpha(), 178);

    element.opacity = 0.5f;
    const auto image = renderComponent (element, { -5, -5, 20, 20 });
    // Opacity 0.5 scales the shadow's alpha of 178 to 89.
    EXPECT_EQ (pixelAt (image, 3, 10).getAlpha(), 89);
    EXPECT_NEAR (pixelAt (image, 10, 10).getAlpha(), 128, 1); // the sprite at half opacity too
}

TEST (ElementDrawing, LayersStackFillSpriteOverlayAndStroke)
{
    FigmaElement element;
    place (element, 20, 20);
    element.fillColour = juce::Colours::blue;
    element.image = juce::Image (juce::Image::ARGB, 20, 20, true);
    element.image.clear ({ 10, 0, 10, 20 }, juce::Colours::red);
    element.strokeColour = juce::Colours::white;
    element.strokeWeight = 2.0f;

    auto image = renderComponent (element, { 20, 20 });
    // The sprite is clear on the left half and red on the right, over a blue fill.
    EXPECT_EQ (pixelAt (image, 5, 10).getARGB(), 0xff0000ffu);  // fill where the sprite is clear
    EXPECT_EQ (pixelAt (image, 15, 10).getARGB(), 0xffff0000u); // the sprite above the fill
    EXPECT_EQ (pixelAt (image, 0, 10).getARGB(), 0xffffffffu);  // the stroke above both

    element.overlayColour = juce::Colours::black.withAlpha ((juce::uint8) 128);
    image = renderComponent (element, { 20, 20 });
    // A half-black overlay sits above the sprite and the fill alike, halving both the red and the
    // blue.
    EXPECT_NEAR (pixelAt (image, 15, 10).getRed(), 127, 1);
    EXPECT_NEAR (pixelAt (image, 5, 10).getBlue(), 127, 1);
}

TEST (ElementDrawing, RadialGradientRunsFromCentreToEdge)
{
    FigmaElement element;
    place (element, 40, 40);
    element.hasRadialGradient = true;
    element.gradientCentreX = element.gradientCentreY = 0.5f;
    // The edge at the middle of the right side gives a radius of half the width, 20 units.
    element.gradientEdgeX = 1.0f;
    element.gradientEdgeY = 0.5f;
    element.gradientStops = { { 0.0f, juce::Colours::red }, { 1.0f, juce::Colours::blue } };

    const auto image = renderComponent (element, { 40, 40 });
    EXPECT_GT (pixelAt (image, 20, 20).getRed(), 240);
    // The corner lies about 28 units from the centre, past the last stop, so it takes the end
    // colour.
    EXPECT_GT (pixelAt (image, 0, 0).getBlue(), 240);
}

TEST (ElementDrawing, ASinglePictureForThreeFramesShiftsUpOneElementHeightPerFrame)
{
    FigmaElement element;
    giveFixtureSprite (element, "plain_picture.svg", 3, 96, 19);
    // One drawable serves all three frames, as stacked art shifted up one element height per
    // frame.
    ASSERT_EQ (element.vectorFrames.size(), 1u);

    // Rendered from 40 units above the element: the art's top row lands at 40 − 19 × frame.
    for (int frame = 0; frame < 3; ++frame)
    {
        element.currentFrame = frame;
        const auto image = renderComponent (element, { 0, -40, 96, 60 });
        const auto top = 40 - 19 * frame;
        // For frame 2 the art's top row is 40 − 38 = 2.
        EXPECT_EQ (pixelAt (image, 50, top).getARGB(), 0xffff0000u) << frame;
        EXPECT_EQ (pixelAt (image, 50, top - 1).getAlpha(), 0) << frame;
        EXPECT_EQ (pixelAt (image, 50, top + 18).getARGB(), 0xffff0000u) << frame;
        EXPECT_EQ (pixelAt (image, 50, top + 19).getAlpha(), 0) << frame;
    }
}

TEST (ElementDrawing, FrameIndicesOutsideTheSpriteAreClampedForDrawingOnly)
{
    FigmaElement vector;
    giveFixtureSprite (vector, "six_frames.svg", 6, 20, 10);
    vector.currentFrame = 3;
    EXPECT_EQ (pixelAt (renderComponent (vector, { 20, 10 }), 10, 5).getARGB(), 0xffffff00u);
    vector.currentFrame = 9;
    // Frame 9 draws the last frame, index 5, but the stored index stays 9.
    EXPECT_EQ (pixelAt (renderComponent (vector, { 20, 10 }), 10, 5).getARGB(), 0xffff00ffu);
    EXPECT_EQ (vector.currentFrame, 9);

    FigmaElement bitmap;
    place (bitmap, 8, 8);
    bitmap.frames.add (solid (2, 2, juce::Colours::red));
    bitmap.frames.add (solid (2, 2, juce::Colours::lime));
    bitmap.currentFrame = -4;
    const auto image = renderComponent (bitmap, { 8, 8 });
    // Frame -4 draws frame 0, with the 2 by 2 bitmap stretched to fill the element.
    EXPECT_EQ (pixelAt (image, 5, 5).getARGB(), 0xffff0000u); // stretched to the element
    bitmap.currentFrame = 5;
    EXPECT_EQ (pixelAt (renderComponent (bitmap, { 8, 8 }), 1, 1).getARGB(), 0xff00ff00u);
}

TEST (ElementDrawing, EffectCachesAreRemadeOnlyForAnotherFrame)
{
    FigmaElement element;
    shape (element, 12, 12, juce::Colours::white);
    element.frames.add (element.image);
    element.frames.add (solid (12, 12, juce::Colours::grey));
    element.image = {};
    element.numFrames = 2;
    giveHardShadow (element, 200);
    element.hasInnerShadow = true;
    element.innerShadowColour = juce::Colours::black;

    renderComponent (element, { 12, 12 });
    // These copies share pixel data with the caches, so equality below tells whether a cache was
    // remade.
    const auto mask = element.maskImage;
    const auto shadowMask = element.shadowImage;
    const auto inner = element.innerShadowImage;
    EXPECT_EQ (element.maskFrame, 0);
    EXPECT_EQ (element.innerShadowFrame, 0);
    ASSERT_TRUE (mask.isValid() && shadowMask.isValid() && inner.isValid());

    // Resizing does not remake the caches, which stay at the 12 by 12 size they were made at.
    element.setSize (30, 30);
    renderComponent (element, { 12, 12 });
    EXPECT_TRUE (element.maskImage == mask);
    EXPECT_TRUE (element.shadowImage == shadowMask);
    EXPECT_TRUE (element.innerShadowImage == inner);
    EXPECT_EQ (element.maskImage.getWidth(), 12);

    element.toggleState = true;
    // With 2 frames, switching the toggle on and updating moves to frame 1, and all three caches
    // are remade for it.
    element.updateFrame();
    renderComponent (element, { 12, 12 });
    EXPECT_EQ (element.maskFrame, 1);
    EXPECT_EQ (element.innerShadowFrame, 1);
    EXPECT_FALSE (element.maskImage == mask);
    EXPECT_FALSE (element.shadowImage == shadowMask);
    EXPECT_FALSE (element.innerShadowImage == inner);
}

TEST (ElementDrawing, ArtlessElementsCastNoShadow)
{
    FigmaElement element;
    place (element, 10, 10);
    element.fillColour = juce::Colours::white;
    giveHardShadow (element, 255);

    // Fill alone is not art, so no shadow is drawn.
    EXPECT_EQ (pixelAt (renderComponent (element, { -5, -5, 20, 20 }), 3, 10).getAlpha(), 0);
}

/** Text drawn in red over a transparent sprite, so that any red pixel is text. */
class ElementText : public testing::Test
{
protected:
    void SetUp() override
    {
        fonts.file ("DMSans-Bold.ttf", fontFile ("DMSans-Bold.ttf"));
        renderer = std::make_unique<FigmaRenderer> (fonts.table());
        // Only the bold DM Sans face is loaded, so the typeface lookup below has nothing else to
        // find.
        renderer->loadFonts();

        place (element, 60, 20);
        element.textContent = "808";
        element.fontSize = 14.0f;
        element.textColour = juce::Colours::red;
        element.typeface = renderer->getTypeface ("DM Sans", 700);
    }

    // The sprite and fill are never red, so any red pixel comes from the text.
    bool drawsText()
    {
        const auto image = renderComponent (element, { 60, 20 });

        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x)
                if (pixelAt (image, x, y).getRed() > 128)
                    return true;

        return false;
    }

    FixtureResources fonts;
    std::unique_ptr<FigmaRenderer> renderer;
    FigmaElement element;
};

TEST_F (ElementText, IsDrawnOnlyWhenDynamicOrWithoutASprite)
{
    ASSERT_NE (element.typeface, nullptr);
    EXPECT_TRUE (drawsText());

    element.fillColour = juce::Colours::black;
    EXPECT_TRUE (drawsText());

    element.image = juce::Image (juce::Image::ARGB, 60, 20, true);
    // With a sprite present, static text counts as part of the sprite's art and is not drawn.
    EXPECT_FALSE (drawsText()); // part of the sprite's art

    element.dynamicText = true;
    // Dynamic text is drawn even over a sprite.
    EXPECT_TRUE (drawsText());

    element.fontSize = 0.0f;
    // A font size of zero draws nothing.
    EXPECT_FALSE (drawsText());
}

TEST_F (ElementText, FontIsTheTypefaceAtThePointHeight)
{
    element.hasTextBox = true;
    element.textBox = { 0, 0, 60, 20 };
    element.justification = juce::Justification::topLeft;
    const auto narrow = renderComponent (element, { 60, 20 });
    element.letterSpacing = 0.5f;
    const auto wide = renderComponent (element, { 60, 20 });

    const auto rightmostRed = [] (const juce::Image& image)
    {
        int rightmost = -1;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getRed() > 128)
                    rightmost = std::max (rightmost, x);

        return rightmost;
    };

    // Letter spacing of 0.5 over "808" must push the rightmost red pixel more than 5 columns
    // further right.
    EXPECT_GT (rightmostRed (wide), rightmostRed (narrow) + 5);
}

struct AreaCase
{
    bool dynamic, boxed, decor;
    juce::Rectangle<int> box;
    float lineHeight;
    juce::Rectangle<int> expected;
};

class TextAreas : public testing::TestWithParam<AreaCase> {};

TEST_P (TextAreas, FollowTheTextBoxRules)
{
    const auto& c = GetParam();
    TextLayoutInput input;
    input.dynamicText = c.dynamic;
    input.hasTextBox = c.boxed;
    input.hasDecor = c.decor;
    input.textBox = c.box;
    // The element is laid out 70 high but is 75 high locally. The unboxed cases use the local
    // bounds whole.
    input.layoutBounds = { 16, 70 };
    input.localBounds = { 16, 75 };
    input.lineHeight = c.lineHeight;
    EXPECT_EQ (textArea (input), c.expected) << c.dynamic << c.boxed << c.decor;
}

// In the boxed dynamic cases the width is cut at the element's right edge. Static text keeps its
// box width of 41. With no decor, the top stays at the box and the height grows by a fifth of the
// line height, rounded up.
INSTANTIATE_TEST_SUITE_P (Cases, TextAreas, testing::Values (
    AreaCase { true, false, true, { 4, 53, 0, 14 }, 13.6f, { 0, 0, 16, 75 } },
    AreaCase { false, false, false, { 4, 53, 0, 14 }, 13.6f, { 0, 0, 16, 75 } },
    // the key label: centred on its box (53 + 7 − 7) and running to the element's right edge
    AreaCase { true, true, true, { 4, 53, 0, 14 }, 13.6f, { 4, 53, 12, 14 } },
    AreaCase { true, true, true, { 0, 7, 41, 9 }, 16.9f, { 0, 3, 16, 17 } },   // 7 + 4 − 8
    AreaCase { true, true, false, { 0, 7, 41, 9 }, 16.9f, { 0, 7, 16, 21 } },  // max (9, 17) + ceil (3.38)
    AreaCase { false, true, true, { 2, 7, 41, 9 }, 16.9f, { 2, 3, 41, 17 } },
    AreaCase { false, true, false, { 2, 7, 41, 9 }, 16.9f, { 2, 7, 41, 9 } },
    AreaCase { false, true, false, { 2, 7, 41, 9 }, 70.0f, { 2, 7, 76, 9 } })); // th ≥ H: 35 more

TEST (Backdrop, KernelIsAnOddSizeNearTwiceTheBlur)
{
    // The size is odd and about twice the blur: 4 gives 9 and 2.5 gives 5. A blur of zero, a
    // negative blur or a tiny blur gives 1, and large blurs stop at 17.
    const std::pair<float, int> cases[] = { { 4.0f, 9 }, { 0.2f, 1 }, { 0.0f, 1 }, { -3.0f, 1 }, { 1.6f, 3 }, { 2.5f, 5 }, { 1000.0f, 17 } };

    for (const auto& [blur, size] : cases)
        EXPECT_EQ (backdropKernelSize (blur), size) << blur;
}

TEST (Backdrop, BlurSoftensTheSnapshotAndAOnePixelKernelKeepsIt)
{
    auto snapshot = solid (20, 20, juce::Colours::black);
    snapshot.clear ({ 10, 0, 10, 20 }, juce::Colours::white);

    const auto blurred = blurredBackdrop (snapshot, 4.0f);
    EXPECT_EQ (blurred.getBounds(), snapshot.getBounds());
    // Column 9 sits on the black side of the edge and gains some white, while column 10 on the
    // white side darkens.
    EXPECT_GT (blurred.getPixelAt (9, 10).getRed(), 20);
    EXPECT_LT (blurred.getPixelAt (10, 10).getRed(), 235);

    for (const auto blur : { 0.0f, 0.2f })
        EXPECT_EQ (blurredBackdrop (snapshot, blur).getPixelAt (9, 10).getRed(), 0) << blur;

    // An empty snapshot gives a 1 by 1 image, not an empty one.
    EXPECT_EQ (blurredBackdrop ({}, 4.0f).getBounds(), juce::Rectangle<int> (1, 1));
}

TEST (Backdrop, EdgesFadeAlikeOnEverySide)
{
    // Outside the picture counts as transparent on all four sides, so a uniform picture fades
    // by the same amount at its left edge as at its right, and at its top as at its bottom.
    const auto blurred = blurredBackdrop (solid (24, 16, juce::Colours::white), 4.0f);

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (blurred.getPixelAt (i, 8), blurred.getPixelAt (23 - i, 8)) << i;
        EXPECT_EQ (blurred.getPixelAt (12, i), blurred.getPixelAt (12, 15 - i)) << i;
    }

    // Edge pixels come out less opaque than the middle, so the transparent outside really is
    // blended in.
    EXPECT_LT (blurred.getPixelAt (0, 8).getAlpha(), blurred.getPixelAt (12, 8).getAlpha());
}
} // namespace
