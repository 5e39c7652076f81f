#include "fixture/EditorFixture.h"
#include "fixture/RepaintRecorder.h"
#include "support/Rendering.h"
#include "ui/MenuTheme.h"

#include <gtest/gtest.h>

namespace
{
/** The editor's keyboard painted on its own at the design size. */
class KeyboardPicture : public testing::Test
{
protected:
    juce::Image render() { return renderComponent (kb, kb.getLocalBounds()); }

    juce::Rectangle<int> labelArea (int note) const
    {
        const auto* key = kb.findKey (note);
        return key->labelBounds.translated (key->bounds.getX(), key->bounds.getY()).toNearestInt();
    }

    EditorFixture fixture;
    PianoKeyboard& kb = fixture.keyboard();
};
} // namespace

TEST_F (KeyboardPicture, OctaveLabelsShowOnTheirKeys)
{
    const auto withLabels = render();

    auto keys = kb.keys;

    for (auto& key : keys)
        key.hasLabel = false;

    kb.setKeys (keys);
    const auto without = render();

    for (const int c : { 24, 36, 48, 60, 72, 84 })
    {
        int changed = 0;
        const auto area = labelArea (c);

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                changed += std::abs (withLabels.getPixelAt (x, y).getBrightness() - without.getPixelAt (x, y).getBrightness()) > 0.2f;

        EXPECT_GT (changed, 8) << "label on note " << c;
    }
}

TEST_F (KeyboardPicture, AnchorTintMarkerAndCursorOnlyWhileKeysAreHeld)
{
    NoteSet held;
    held.insert (64);
    kb.updateFromProcessor (held, 64, -1, 0);
    kb.setCursorNote (67);

    // Low on the white keys, clear of the black keys' shadows.
    const auto* anchor = kb.findKey (64);
    const auto* plain = kb.findKey (65);
    const juce::Point<int> face ((int) anchor->centreX(), 110);
    const juce::Point<int> plainFace ((int) plain->centreX(), 110);
    const juce::Point<int> marker ((int) anchor->centreX(), 42 - 10);
    const auto cursor = kb.cursorPos.toInt();

    auto image = render();
    const auto tinted = image.getPixelAt (face.x, face.y);
    const auto untinted = image.getPixelAt (plainFace.x, plainFace.y);
    EXPECT_GT (tinted.getGreen() - tinted.getRed(), untinted.getGreen() - untinted.getRed() + 40) << "green anchor tint";
    EXPECT_GT (image.getPixelAt (marker.x, marker.y).getAlpha(), 0) << "anchor marker above the key";
    EXPECT_EQ (image.getPixelAt (cursor.x, cursor.y), juce::Colour (0xff64c8ff)) << "the cursor's core";

    kb.updateFromProcessor ({}, 64, -1, 0);
    image = render();
    EXPECT_EQ (image.getPixelAt (face.x, face.y), untinted.withAlpha ((juce::uint8) 255)) << "no tint";
    EXPECT_EQ (image.getPixelAt (marker.x, marker.y).getAlpha(), 0) << "no marker";
    EXPECT_NE (image.getPixelAt (cursor.x, cursor.y), juce::Colour (0xff64c8ff)) << "no cursor";
}

TEST_F (KeyboardPicture, HeldKeysShowTheirPressedFrame)
{
    const juce::Point<int> face ((int) kb.findKey (48)->centreX(), 100);
    const auto before = render().getPixelAt (face.x, face.y);

    NoteSet held;
    held.insert (48);
    kb.updateFromProcessor (held, -1, -1, 0);
    const auto after = render().getPixelAt (face.x, face.y);
    EXPECT_LT (after.getBrightness(), before.getBrightness() - 0.05f);
}

// The key bed is kept between paints and drawn again only where keys, the anchor tint or the
// anchor marker changed; after any run of changes it must look like a bed drawn whole (a key
// left undrawn or a shadow cut at the edge of a change is far outside the tolerance), at the
// design size and at the 1.5 scale of the largest window.
TEST (KeyBedUpdates, LookLikeABedDrawnWhole)
{
    struct Held
    {
        std::vector<int> notes;
        int anchor;
    };

    const Held steps[] = {
        { { 60 }, 60 },             // the anchor: frame, tint and marker
        { { 60, 64 }, 60 },         // a white step key
        { { 60, 61 }, 60 },         // a black key over two white ones
        { { 61 }, 61 },             // the anchor moves to a black key
        { { 24, 95, 61 }, 61 },     // both ends of the keyboard
        { { 48, 49, 50, 51 }, 50 }, // a cluster, tint beside black keys
        { {}, 50 },                 // all up: no tint, no marker
        { { 72 }, 72 },
    };

    for (const float scale : { 1.0f, 1.5f })
    {
        EditorFixture kept, whole;
        auto& keptKeys = kept.keyboard();
        auto& wholeKeys = whole.keyboard();
        const auto paint = [scale] (PianoKeyboard& kb)
        {
            return renderImage (juce::roundToInt ((float) kb.getWidth() * scale), juce::roundToInt ((float) kb.getHeight() * scale),
                                [&] (juce::Graphics& g)
                                {
                                    g.addTransform (juce::AffineTransform::scale (scale));
                                    kb.paintEntireComponent (g, true);
                                });
        };

        paint (keptKeys);

        for (const auto& [notes, anchor] : steps)
        {
            NoteSet held;

            for (const auto n : notes)
                held.insert (n);

            keptKeys.updateFromProcessor (held, anchor, -1, 0);
            wholeKeys.updateFromProcessor (held, anchor, -1, 0);
            wholeKeys.setKeys (wholeKeys.keys); // forgets its bed

            // At a scale that is not whole, the anchor's tint, clipped through an image of its
            // key, comes out a shade apart in a corner pixel when only its key is drawn again.
            EXPECT_TRUE (samePixels (paint (keptKeys), paint (wholeKeys), 3)) << "scale " << scale << ", anchor " << anchor;
        }
    }
}

TEST (EditorTypefaces, TheMenuThemeLetsGoOfThemWithTheLastWindow)
{
    auto first = std::make_unique<EditorFixture>();
    auto second = std::make_unique<EditorFixture>();
    EXPECT_NE (getMenuTheme().regularTypeface, nullptr);

    first.reset();
    EXPECT_NE (getMenuTheme().regularTypeface, nullptr) << "another window is still open";

    second.reset();
    EXPECT_EQ (getMenuTheme().regularTypeface, nullptr);
    EXPECT_EQ (getMenuTheme().boldTypeface, nullptr);
}
