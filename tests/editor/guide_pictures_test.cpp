// The README's pictures are renderings of the real editor, checked like the reference
// screenshots: a change to what users see fails here until the pictures are recorded again.
#include "fixture/EditorFixture.h"
#include "fixture/MenuScenes.h"
#include "fixture/WalkScene.h"
#include "fixture/WindowRendering.h"
#include "support/GoldenImage.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
// The width every picture is rendered at; the areas below are in design units and picture() scales
// them by this width over the renderer's design width, so changing it changes the pixel size of
// each crop but not the part of the window it shows.
constexpr int pictureWidth = 1200;

/** The part of the window a picture shows, in the layout's own units. */
namespace areas
{
// Each rectangle is x, y, width and height.
const juce::Rectangle<float> keyboard { 4.0f, 278.0f, 792.0f, 132.0f };
const juce::Rectangle<float> autoWalkPanel { 257.0f, 64.0f, 269.0f, 211.0f };
const juce::Rectangle<float> transposePanel { 538.0f, 64.0f, 258.0f, 149.0f };
const juce::Rectangle<float> scaleMenu { 380.0f, 56.0f, 244.0f, 356.0f };
} // namespace areas

// An empty area returns the whole rendering, as the full editor picture passes {}; any other area
// is scaled to the window's pixels and cropped from it.
juce::Image picture (EditorFixture& f, juce::Rectangle<float> area)
{
    const auto window = renderWindow (*f.editor);

    if (area.isEmpty())
        return window;

    // At a scale of 1.5, for example, the keyboard area (4, 278, 792, 132) becomes (6, 417, 1188,
    // 198); rounding outward keeps a fractional edge inside the crop.
    const auto scale = (float) f.editor->getWidth() / (float) f.editor->getRenderer()->designWidth;
    // getClippedImage refers to part of the window's image, and createCopy gives the crop pixels
    // of its own.
    return window.getClippedImage ((area * scale).getSmallestIntegerContainer()).createCopy();
}

testing::AssertionResult matchesGuidePicture (const juce::Image& rendering, const char* name)
{
    // Each picture is a PNG named after the test's name argument, in the folder given by
    // ZORBANEL_GUIDE_PICTURES.
    const auto reference = juce::File (ZORBANEL_GUIDE_PICTURES).getChildFile (juce::String (name) + ".png");
    // ZORBANEL_RECORD_GOLDEN, as read by asksToRecord, chooses between comparing the rendering and
    // recording it as the new reference.
    return matchesReference (rendering, reference, 3, asksToRecord (std::getenv ("ZORBANEL_RECORD_GOLDEN")));
}
} // namespace

TEST (GuidePictures, TheEditorMidWalk)
{
    EditorFixture f (pictureWidth);
    // Only the full editor picture turns the synth on, so its state shows there.
    f.processor.synthEnabled = true;
    f.tick();
    showWalkInProgress (f.processor, *f.editor);
    EXPECT_TRUE (matchesGuidePicture (picture (f, {}), "editor"));
}

TEST (GuidePictures, TheWalkOnTheKeyboard)
{
    EditorFixture f (pictureWidth);
    f.tick();
    showWalkInProgress (f.processor, *f.editor);
    EXPECT_TRUE (matchesGuidePicture (picture (f, areas::keyboard), "walk"));
}

TEST (GuidePictures, AChordBelowTheRangeSetsTheScale)
{
    EditorFixture f (pictureWidth);
    using H = ProcessorHarness;
    // C major pentatonic, held below the range.
    f.harness.run ({ { 0, H::on (36) }, { 0, H::on (38) }, { 0, H::on (40) }, { 0, H::on (43) }, { 0, H::on (45) } });
    // The tick lets the editor take in the chord the processor was given before the keyboard is
    // drawn.
    f.tick();
    EXPECT_TRUE (matchesGuidePicture (picture (f, areas::keyboard), "scale_chord"));
}

TEST (GuidePictures, TheAutoWalkControls)
{
    EditorFixture f (pictureWidth);
    f.tick();
    clickComponent (f.element ("auto_walk"));
    clickComponent (f.element ("speed_16th"));
    clickComponent (f.element ("dotted"));
    f.tick();
    // Stops before comparing if the clicks missed the auto-walk button, which would otherwise show
    // as a picture mismatch.
    ASSERT_TRUE (f.processor.autoWalkEnabled);
    EXPECT_TRUE (matchesGuidePicture (picture (f, areas::autoWalkPanel), "auto_walk"));
}

TEST (GuidePictures, MidiLearnForTranspose)
{
    EditorFixture f (pictureWidth);
    f.tick();
    openLearnMenu (f);
    EXPECT_TRUE (matchesGuidePicture (picture (f, areas::transposePanel), "midi_learn"));
}

TEST (GuidePictures, TheScaleMenu)
{
    EditorFixture f (pictureWidth);
    // A menu that did not open stops the test here instead of comparing an empty area.
    ASSERT_TRUE (openScaleMenuOver (f));
    EXPECT_TRUE (matchesGuidePicture (picture (f, areas::scaleMenu), "scale_menu"));
}
