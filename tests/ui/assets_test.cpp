/*
 * Exercises how the renderer finds and loads assets: resources looked up by exact file name,
 * images decoded and cached per name, bitmap strips cut into frames, SVG sprites split into
 * per-frame drawables, embedded wheel art, and typefaces found by family and weight. Most tests
 * fill a FixtureResources table and hand it to a FigmaRenderer. The embedded-asset tests use a
 * default-constructed renderer instead. They then inspect the results together with the renderer's
 * public caches. Strip and SVG caches are keyed by file name and frame count joined with a bar, so
 * one file asked for at two counts holds two entries.
 */
#include "support/FixtureResources.h"
#include "support/Rendering.h"
#include "ui/MenuTheme.h"

#include <gtest/gtest.h>

#include <sstream>

namespace
{
/** What the renderer writes to the debug output while the object lives. */
class DebugOutput
{
public:
    // captured is declared before previous, so it is already constructed when previous's
    // initializer takes its buffer. Swapping the two declarations would hand std::cerr a buffer
    // that does not exist yet.
    DebugOutput() : previous (std::cerr.rdbuf (captured.rdbuf())) {}
    // Restores the saved buffer, so capture lasts exactly as long as the object. Nested captures
    // must end in reverse order or the wrong buffer is restored.
    ~DebugOutput() { std::cerr.rdbuf (previous); }

    std::string text() const { return captured.str(); }

private:
    std::ostringstream captured;
    std::streambuf* previous;
};

// Each pixel's red is its row and its green is its column, with full alpha. A cut frame can then
// be identified by its first pixel: a frame starting at row 33 reads red 33. The uint8 casts wrap
// past 255, which the sizes used here never reach.
juce::Image solidStrip (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true);

    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) y, (juce::uint8) x, 0));

    return image;
}

/** The colour a drawable paints at a point of a picture of the given size. */
juce::Colour colourOf (const juce::Drawable& drawable, int width, int height, juce::Point<int> at)
{
    // Draws at opacity 1 into a fresh picture of the given size, so the sample is the drawable
    // alone over transparency.
    return pixelAt (renderImage (width, height, [&] (juce::Graphics& g) { drawable.draw (g, 1.0f); }), at.x, at.y);
}

TEST (Assets, ResourcesAreFoundByTheirExactFileName)
{
    FixtureResources resources;
    // "theme.json" is added twice. The lookup must return the first entry, so a later duplicate
    // never shadows it. "Theme.json" is a distinct name.
    resources.text ("theme.json", "first").text ("Theme.json", "capitalised").text ("theme.json", "second");
    FigmaRenderer renderer (resources.table());

    EXPECT_EQ (renderer.findResource ("theme.json").asText(), "first");
    EXPECT_EQ (renderer.findResource ("Theme.json").asText(), "capitalised");
    // Lookup does no case folding. A miss gives a resource that reports not existing and a size of
    // 0, rather than a null.
    EXPECT_FALSE (renderer.findResource ("THEME.JSON").exists());
    EXPECT_EQ (renderer.findResource ("THEME.JSON").size, 0u);
}

TEST (Assets, ImagesAreDecodedOnceAndFailuresAreRememberedToo)
{
    FixtureResources resources;
    resources.bytes ("strip.png", pngOf (solidStrip (4, 10))).text ("garbage.png", "not an image");
    FigmaRenderer renderer (resources.table());

    const auto image = renderer.loadImage ("strip.png");
    EXPECT_EQ (image.getBounds(), juce::Rectangle<int> (4, 10));
    // juce::Image equality compares the shared pixel data, so this passes only if the second call
    // returned the cached image.
    EXPECT_TRUE (renderer.loadImage ("strip.png") == image); // the same pixels, not a second decode

    // A failed decode, a missing file and a name differing only in case all give a null image.
    // Each still leaves exactly one cache entry, so a later call does not retry the decode.
    for (const auto* name : { "garbage.png", "missing.png", "Strip.png" })
    {
        EXPECT_TRUE (renderer.loadImage (name).isNull()) << name;
        EXPECT_EQ (renderer.imageCache.count (name), 1u) << name;
    }
}

TEST (Assets, StripsAreCutIntoEqualIndependentFramesDroppingLeftovers)
{
    FixtureResources none;
    FigmaRenderer renderer (none.table());
    auto whole = solidStrip (4, 100);

    // 100 rows split three ways gives 33 rows per frame. The last row is dropped rather than
    // spread over the frames.
    const auto frames = renderer.loadStripFrames ("strip.png", whole, 3, false);
    ASSERT_EQ (frames.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (frames[i].getBounds(), juce::Rectangle<int> (4, 33)) << i;
        // Frame i starts at row 33 × i, so its first pixel's red is 0, 33 and 66 in turn.
        EXPECT_EQ (frames[i].getPixelAt (0, 0).getRed(), 33 * i) << i;
    }

    // The frames own their pixels: painting over the whole image leaves them alone.
    whole.clear (whole.getBounds(), juce::Colours::white);
    // Clearing the source after cutting leaves frame 1's red at 33. The frames therefore hold
    // copies of the pixels, not views into the strip.
    EXPECT_EQ (frames[1].getPixelAt (0, 0).getRed(), 33);

    EXPECT_EQ (renderer.stripCache.count ("strip.png|3"), 1u);
    // An empty source image is passed here, yet the cached frame comes back. The cache lookup by
    // "strip.png|3" must happen before the source image is used.
    EXPECT_TRUE (renderer.loadStripFrames ("strip.png", {}, 3, false)[2] == frames[2]);

    // The final true cuts columns instead of rows: 10 columns into 4 gives 2 columns each. The 2
    // columns left over are dropped, and frame 3 starts at column 6, which reads green 6.
    const auto columns = renderer.loadStripFrames ("wide.png", solidStrip (10, 2), 4, true);
    ASSERT_EQ (columns.size(), 4);
    EXPECT_EQ (columns[3].getBounds(), juce::Rectangle<int> (2, 2));
    EXPECT_EQ (columns[3].getPixelAt (0, 0).getGreen(), 6);

    // A strip too short for even one row per frame (2 rows, 3 frames) gives no frames at all.
    EXPECT_TRUE (renderer.loadStripFrames ("tiny.png", solidStrip (4, 2), 3, false).isEmpty());
}

TEST (Assets, SpriteSvgsSplitIntoOneDrawablePerNestedFrame)
{
    FixtureResources resources;
    resources.file ("six_frames.svg", fixtureFile ("six_frames.svg")).file ("plain.svg", fixtureFile ("plain_picture.svg"));
    FigmaRenderer renderer (resources.table());

    const auto frames = renderer.loadSvgFrames ("six_frames.svg", 6);
    ASSERT_EQ (frames.size(), 6u);

    // Every frame starts at the origin with its own colour.
    const juce::uint32 colours[] = { 0xffff0000, 0xff00ff00, 0xff0000ff, 0xffffff00, 0xff00ffff, 0xffff00ff };

    // Each frame is sampled at the centre of a 20 by 10 picture and must show its own colour
    // there.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ (colourOf (*frames[i], 20, 10, { 10, 5 }).getARGB(), colours[i]) << i;

    // Asking for fewer frames than the document nests gives just that many.
    EXPECT_EQ (renderer.loadSvgFrames ("six_frames.svg", 2).size(), 2u);

    // Fewer nested frames than asked: one drawable of the whole document.
    EXPECT_EQ (renderer.loadSvgFrames ("six_frames.svg", 7).size(), 1u);

    const auto plain = renderer.loadSvgFrames ("plain.svg", 3);
    ASSERT_EQ (plain.size(), 1u);
    // The sample sits near the bottom-right corner of a 96 by 19 picture, so the whole document is
    // drawn unclipped.
    EXPECT_EQ (colourOf (*plain[0], 96, 19, { 90, 18 }).getARGB(), 0xffff0000u);

    // Every requested count is its own cache entry, including counts that fell back to one
    // whole-document drawable.
    for (const auto* key : { "six_frames.svg|6", "six_frames.svg|2", "six_frames.svg|7", "plain.svg|3" })
        EXPECT_EQ (renderer.svgCache.count (key), 1u) << key;
}

TEST (Assets, EveryCallerGetsDrawablesOfItsOwn)
{
    FixtureResources resources;
    resources.file ("six_frames.svg", fixtureFile ("six_frames.svg"));
    FigmaRenderer renderer (resources.table());

    const auto first = renderer.loadSvgFrames ("six_frames.svg", 6);
    const auto second = renderer.loadSvgFrames ("six_frames.svg", 6);
    ASSERT_EQ (second.size(), 6u);

    for (size_t i = 0; i < 6; ++i)
    {
        // The two calls return different objects, and neither returns the cached instance. Each
        // call hands out drawables the caller may change or keep.
        EXPECT_NE (first[i].get(), second[i].get());
        EXPECT_NE (second[i].get(), renderer.svgCache["six_frames.svg|6"][i].get());
    }

    // The copied frame 3 still paints its colour near the origin.
    EXPECT_EQ (colourOf (*second[3], 20, 10, { 1, 1 }).getARGB(), 0xffffff00u);
}

// Both an unparseable file and a missing file give an empty result, exactly one debug line and no
// cache entry. A later call will try again.
TEST (Assets, AnSvgThatDoesNotParseWritesOneDebugMessageAndGivesNothing)
{
    FixtureResources resources;
    resources.file ("broken.svg", fixtureFile ("broken.svg"));
    FigmaRenderer renderer (resources.table());

    for (const auto* name : { "broken.svg", "missing.svg" })
    {
        // Capture starts afresh for each name, so each expected message is matched alone.
        DebugOutput output;
        EXPECT_TRUE (renderer.loadSvgFrames (name, 1).empty()) << name;
        EXPECT_EQ (output.text(), "FigmaRenderer: failed to parse SVG XML: " + std::string (name) + "\n");
        EXPECT_EQ (renderer.svgCache.count (std::string (name) + "|1"), 0u) << name;
    }
}

TEST (Assets, EmbeddedWheelsHold128FramesCachedPerCount)
{
    FigmaRenderer renderer;

    const auto all = renderer.loadSvgFrames ("modwheel.svg", 128);
    ASSERT_EQ (all.size(), 128u);

    // Every one of the 128 frames must fit a 16 by 60 area, with half a unit of tolerance for
    // antialiased edges.
    for (const auto& frame : all)
        EXPECT_TRUE (juce::Rectangle<float> (16.0f, 60.0f).expanded (0.5f).contains (frame->getDrawableBounds()));

    EXPECT_EQ (renderer.loadSvgFrames ("modwheel.svg", 2).size(), 2u);
    // The counts 128 and 2 make two separate cache entries for one file.
    EXPECT_EQ (renderer.svgCache.size(), 2u);

    const auto transpose = renderer.loadSvgFrames ("transpose.svg", 1);
    ASSERT_EQ (transpose.size(), 1u);
    EXPECT_TRUE (juce::Rectangle<float> (223.0f, 133.0f).expanded (0.5f).contains (transpose[0]->getDrawableBounds()));
}

TEST (Assets, EmbeddedFontsAreFoundByFamilyAndWeightWithoutFallback)
{
    FigmaRenderer renderer;
    // loadFonts must run before getTypeface, since typefaces are only looked up among those it
    // loaded.
    renderer.loadFonts();

    const auto regular = renderer.getTypeface ("DM Sans", 400);
    ASSERT_NE (regular, nullptr);
    // "Lexend" at 400 resolves to the very same typeface object as "DM Sans" at 400.
    EXPECT_EQ (renderer.getTypeface ("Lexend", 400), regular);
    EXPECT_NE (renderer.getTypeface ("DM Sans", 700), nullptr);
    EXPECT_NE (renderer.getTypeface ("DM Sans", 410), nullptr);
    // Weight 410 resolves to a typeface that exists but differs from the one at 400.
    EXPECT_NE (renderer.getTypeface ("DM Sans", 410), regular);
    EXPECT_NE (renderer.getTypeface ("Roboto", 400), nullptr);

    // With no fallback, weights not loaded and a lower-case family name give null rather than the
    // nearest typeface.
    for (const auto& [family, weight] : { std::pair { "DM Sans", 500 }, { "Roboto", 700 }, { "Lexend", 700 }, { "dm sans", 400 } })
        EXPECT_EQ (renderer.getTypeface (family, weight), nullptr) << family << " " << weight;

    // Five typefaces are loaded in all.
    EXPECT_EQ (renderer.typefaces.size(), 5u);
}

TEST (Assets, FontFilesThatAreMissingOrBrokenGiveNoTypeface)
{
    FixtureResources resources;
    // The variable DM Sans file holds text, not font data, while the bold file holds a real font.
    resources.text ("DMSans-VariableFont_opsz,wght.ttf", "not a font").file ("DMSans-Bold.ttf", fontFile ("DMSans-Bold.ttf"));
    FigmaRenderer renderer (resources.table());
    renderer.loadFonts();

    // The broken file leaves both names that share it without a typeface.
    EXPECT_EQ (renderer.getTypeface ("DM Sans", 400), nullptr);
    EXPECT_EQ (renderer.getTypeface ("Lexend", 400), nullptr);
    EXPECT_NE (renderer.getTypeface ("DM Sans", 700), nullptr);
    // Only the bold face loads.
    EXPECT_EQ (renderer.typefaces.size(), 1u);
}
} // namespace
