/*
 * Tests the three image operations behind drop and inner shadows. makeDropShadowMask pads the
 * art's alpha, grows it by the spread, blurs it and cuts out the art. makeInnerShadow gives an
 * ARGB shadow that lies only inside the art. singlechannelblur blurs single-channel images with a
 * series of boxes. The helpers build single-channel images from listed pixels and read a pixel's
 * stored byte back.
 */
#include "ui/DropShadowMask.h"
#include "ui/InnerShadow.h"
#include "ui/SingleChannelBlur.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
/** A single-channel image with the given pixels set, the rest 0. */
juce::Image alphaWith (int width, int height, std::initializer_list<std::pair<juce::Point<int>, juce::uint8>> pixels)
{
    // Passing true clears the image, so every pixel not listed is 0.
    juce::Image image (juce::Image::SingleChannel, width, height, true);

    // A single-channel image stores only the alpha, so the black colour just carries the value.
    for (const auto& [at, value] : pixels)
        image.setPixelAt (at.x, at.y, juce::Colours::black.withAlpha (value));

    return image;
}

int valueAt (const juce::Image& image, int x, int y)
{
    return image.getPixelAt (x, y).getAlpha();
}

// The padding grows with both radius and spread. Radius 1 needs 4, and a spread of 3 adds 3 to
// give 7; radius 0 with spread -2 still gets 4. The mask is the art plus the padding on every
// side, for example 4 + 8 by 3 + 8 in the first case.
TEST (DropShadowMask, MarginCoversBlurAndSpread)
{
    struct Case { int radius, spread, padding; };
    const Case cases[] = { { 1, 0, 4 }, { 1, 3, 7 }, { 10, 0, 17 }, { 32, 0, 50 }, { 0, -2, 4 } };
    const auto art = alphaWith (4, 3, { { { 1, 1 }, 255 } });

    for (const auto& c : cases)
    {
        const auto mask = makeDropShadowMask (art, c.radius, c.spread, {});
        EXPECT_EQ (mask.padding, c.padding) << c.radius << " " << c.spread;
        EXPECT_EQ (mask.image.getBounds(), juce::Rectangle<int> (4 + 2 * c.padding, 3 + 2 * c.padding));
        EXPECT_EQ (mask.image.getFormat(), juce::Image::SingleChannel);
    }
}

// The pixel at x=2 has alpha 2 and the one at x=3 has alpha 1. Alpha 1 neither casts a shadow nor
// is cut out, so the shadow from x=2 shows at x=3. Art made only of alpha-1 pixels leaves the mask
// row empty.
TEST (DropShadowMask, PixelsOfAlphaOneCastNothingAndAreNotCutOut)
{
    const auto art = alphaWith (10, 1, { { { 2, 0 }, 2 }, { { 3, 0 }, 1 } });
    const auto mask = makeDropShadowMask (art, 1, 0, {});
    const auto p = mask.padding;

    EXPECT_EQ (valueAt (mask.image, 2 + p, p), 0);  // under the art itself
    EXPECT_GT (valueAt (mask.image, 3 + p, p), 0);  // the neighbour's shadow shows through alpha 1
    EXPECT_GT (valueAt (mask.image, 1 + p, p), 0);

    const auto faint = makeDropShadowMask (alphaWith (10, 1, { { { 3, 0 }, 1 } }), 1, 0, {});

    for (int x = 0; x < faint.image.getWidth(); ++x)
        EXPECT_EQ (valueAt (faint.image, x, faint.padding), 0) << x;
}

// A lone opaque pixel blurred at radius 8 must fall off equally to both sides in each direction
// and weaken with distance. The padded corner must stay empty.
TEST (DropShadowMask, BlurIsSymmetricAroundTheArt)
{
    const auto mask = makeDropShadowMask (alphaWith (1, 1, { { { 0, 0 }, 255 } }), 8, 0, {});
    const auto c = mask.padding;

    for (int d = 1; d <= c; ++d)
    {
        const auto right = valueAt (mask.image, c + d, c);
        const auto down = valueAt (mask.image, c, c + d);
        EXPECT_EQ (valueAt (mask.image, c - d, c), right) << d;
        EXPECT_EQ (valueAt (mask.image, c, c - d), down) << d;
        EXPECT_NEAR (down, right, 1) << d; // the passes round to bytes in turn
    }

    EXPECT_GT (valueAt (mask.image, c + 1, c), valueAt (mask.image, c + 4, c));
    EXPECT_EQ (valueAt (mask.image, 0, 0), 0);
}

// Spread 4 grows a single pixel into a disc of radius 4, tested by squared distance against 16.
// The radius-1 blur softens the disc's edge, which is why the checks use 240 and 128 rather than
// exact values.
TEST (DropShadowMask, SpreadGrowsTheShapeByADisc)
{
    const auto mask = makeDropShadowMask (alphaWith (1, 1, { { { 0, 0 }, 255 } }), 1, 4, {});
    const auto c = mask.padding;

    EXPECT_EQ (valueAt (mask.image, c + 2, c), 255);
    EXPECT_GT (valueAt (mask.image, c + 2, c + 2), 240);  // 8 ≤ 16: inside the disc
    EXPECT_LT (valueAt (mask.image, c + 4, c + 3), 128);  // 25 > 16: outside it
    EXPECT_EQ (valueAt (mask.image, c + 7, c), 0);
}

TEST (DropShadowMask, CutOutFollowsTheOffset)
{
    const auto mask = makeDropShadowMask (alphaWith (3, 3, { { { 1, 1 }, 255 } }), 4, 2, { 3, -2 });
    const auto p = mask.padding;

    // Drawn at offset (3, -2), the mask pixel under the art is (1 + p - 3, 1 + p + 2).
    EXPECT_EQ (valueAt (mask.image, 1 + p - 3, 1 + p + 2), 0);
    // The mask's own centre is not under the art once the mask is shifted, so it keeps its shadow.
    EXPECT_GT (valueAt (mask.image, 1 + p, 1 + p), 0);
}

// For fully opaque 20 × 20 art, the shadow is zero in the interior and present at the edges, equal
// on left and right. At the corner it does not exceed the colour's 0x80 alpha.
TEST (InnerShadow, DarkensTheArtAlongItsEdgesOnly)
{
    juce::Image art (juce::Image::SingleChannel, 20, 20, false);
    art.clear (art.getBounds(), juce::Colours::white);

    const auto shadow = makeInnerShadow (art, juce::Colour (0x80000000), 3, {});
    ASSERT_EQ (shadow.getBounds(), art.getBounds());
    EXPECT_EQ (shadow.getFormat(), juce::Image::ARGB);
    EXPECT_EQ (shadow.getPixelAt (10, 10).getAlpha(), 0);
    EXPECT_GT (shadow.getPixelAt (0, 10).getAlpha(), 0);
    EXPECT_EQ (shadow.getPixelAt (0, 10).getAlpha(), shadow.getPixelAt (19, 10).getAlpha());
    EXPECT_LE (shadow.getPixelAt (0, 0).getAlpha(), 0x80);

    // An offset to the right casts the shadow of the left edge into the art, as the design
    // tool draws it.
    const auto shifted = makeInnerShadow (art, juce::Colour (0x80000000), 3, { 4, 0 });
    // With the shift, x=1 near the left edge is shaded, while x=18 near the right edge is not.
    EXPECT_GT (shifted.getPixelAt (1, 10).getAlpha(), 0);
    EXPECT_EQ (shifted.getPixelAt (18, 10).getAlpha(), 0);
}

// A single opaque pixel is all edge, so it is shaded, while every pixel outside it stays
// transparent.
TEST (InnerShadow, NothingShowsOutsideTheArt)
{
    const auto art = alphaWith (9, 9, { { { 4, 4 }, 255 } });
    const auto shadow = makeInnerShadow (art, juce::Colours::black, 2, {});

    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (x != 4 || y != 4)
            {
                EXPECT_EQ (shadow.getPixelAt (x, y).getAlpha(), 0) << x << "," << y;
            }

    EXPECT_GT (shadow.getPixelAt (4, 4).getAlpha(), 0);
}

// A 3 × 3 block at the centre of a 101-pixel square is blurred, and reach is the furthest pixel
// right of centre that is still above 0. Boxes of width w each extend (w - 1) / 2 to either side,
// which gives boxReach, and the block's half-width adds 1. Reach must lie between 1 + radius / 2
// and 1 + boxReach, boxReach must be at most 2 × radius, and the centre must fall below 255.
TEST (SingleChannelBlur, SpreadsAPointSymmetricallyWithinTwiceTheRadius)
{
    for (const int radius : { 1, 4, 20 })
    {
        constexpr int size = 101, c = 50;
        // A small block rather than one pixel, so that the tails survive rounding to bytes.
        auto image = alphaWith (size, size, {});
        image.clear ({ c - 1, c - 1, 3, 3 }, juce::Colours::white);
        singlechannelblur::apply (image, radius);

        int reach = 0;

        for (int d = 0; d <= c; ++d)
        {
            const auto right = valueAt (image, c + d, c);
            const auto down = valueAt (image, c, c + d);
            EXPECT_EQ (valueAt (image, c - d, c), right) << radius << " " << d;
            EXPECT_EQ (valueAt (image, c, c - d), down) << radius << " " << d;
            EXPECT_NEAR (down, right, 1) << radius << " " << d; // the passes round to bytes in turn

            if (right > 0)
                reach = d;
        }

        const auto widths = singlechannelblur::boxWidths (radius);
        const auto boxReach = (widths[0] + widths[1] + widths[2] - 3) / 2;
        EXPECT_LE (reach, 1 + boxReach) << radius;
        EXPECT_LE (boxReach, 2 * radius) << radius;
        EXPECT_GE (reach, 1 + radius / 2) << radius;
        EXPECT_LT (valueAt (image, c, c), 255) << radius;
    }
}

// A uniform image stays at 200 at the corners and the centre, which shows that edge pixels read
// clamped neighbours rather than zeros from outside.
TEST (SingleChannelBlur, ClampedEdgesKeepAnEvenImageEven)
{
    juce::Image image (juce::Image::SingleChannel, 30, 7, false);
    image.clear (image.getBounds(), juce::Colours::black.withAlpha ((juce::uint8) 200));
    singlechannelblur::apply (image, 6);

    for (const auto& at : { juce::Point<int> (0, 0), { 29, 6 }, { 15, 3 } })
        EXPECT_EQ (valueAt (image, at.x, at.y), 200);
}

// Radius 0 leaves a single-channel image unchanged, and an ARGB image is not touched at any
// radius.
TEST (SingleChannelBlur, RadiusBelowOneAndOtherFormatsAreLeftAlone)
{
    auto image = alphaWith (5, 5, { { { 2, 2 }, 255 } });
    singlechannelblur::apply (image, 0);
    EXPECT_EQ (valueAt (image, 2, 2), 255);

    juce::Image colour (juce::Image::ARGB, 5, 5, true);
    colour.setPixelAt (2, 2, juce::Colours::white);
    singlechannelblur::apply (colour, 3);
    EXPECT_EQ (colour.getPixelAt (2, 2).getARGB(), 0xffffffffu);
}

// A box of width w has variance (w² − 1) / 12, and variances add across passes. The sum must match
// 4r / 3 within 0.7 or 10 percent, whichever is larger; for radius 64 the target is about 85.3 and
// the tolerance about 8.5.
TEST (SingleChannelBlur, HasTheVarianceOfTheFrameworksShadowBlur)
{
    // 2r passes of a three-pixel box have variance 4r/3.
    for (const int radius : { 1, 2, 5, 20, 64 })
    {
        double variance = 0.0;

        for (auto w : singlechannelblur::boxWidths (radius))
            variance += (w * w - 1) / 12.0;

        const auto target = 4.0 * radius / 3.0;
        EXPECT_NEAR (variance, target, std::max (0.7, 0.1 * target)) << radius;
    }
}
} // namespace
