/*
 * Renders a fixture scene through FixtureLayout and compares it with stored reference images at
 * scales 1 and 1.5, and tests the record switch and the file handling of the comparison. SetUp
 * loads the fixture JSON with a font and four SVGs, sets the state flags of six toggles so that
 * each shows a different frame, and turns d3 on. render paints twice with a message pump in
 * between. The GoldenSwitch tests check which values turn recording on, that a recording run
 * writes its reference and fails, and where a differing rendering is written.
 */
#include "support/FixtureResources.h"
#include "support/GoldenImage.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
/** A panel with backdrop blur and shadow over coloured bars, a value box with its text, keys
    with a label and shadows, and a toggle in each of its six frames. */
class GoldenScene : public testing::TestWithParam<float>
{
protected:
    void SetUp() override
    {
        FixtureResources resources;
        resources.file ("DMSans-Bold.ttf", fontFile ("DMSans-Bold.ttf"));

        for (const auto* svg : { "panel.svg", "toggle.svg", "white_key.svg", "black_key.svg" })
            resources.file (svg, fixtureFile (svg));

        layout = std::make_unique<FixtureLayout> (fixtureFile ("golden_scene.json").loadFileAsString(), std::move (resources));
        ASSERT_TRUE (layout->loaded);

        // Frames 0 … 5: off, on, pressed, pressed and on, hovered, hovered and on.
        for (int i = 0; i < 6; ++i)
        {
            auto& toggle = layout->element ("toggle" + juce::String (i));
            // Odd indices are on, 2 and 3 are pressed and 4 upwards are hovered; toggle3, for
            // example, is on and pressed, which is frame 3.
            toggle.toggleState = i % 2 == 1;
            toggle.pressed = i == 2 || i == 3;
            toggle.hovered = i >= 4;
            // The flags do not choose a frame by themselves; updateFrame must run before
            // currentFrame is checked.
            toggle.updateFrame();
            ASSERT_EQ (toggle.currentFrame, i);
        }

        layout->element ("d3").toggleState = true;
        layout->element ("d3").updateFrame();
    }

    juce::Image render (float scale) const
    {
        auto& root = layout->renderer->root;
        const auto draw = [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (scale));
            root.paintEntireComponent (g, false);
        };
        // The output size is the root size times the scale, rounded to whole pixels.
        const auto width = juce::roundToInt ((float) root.getWidth() * scale);
        const auto height = juce::roundToInt ((float) root.getHeight() * scale);

        renderImage (width, height, draw); // asks for the panel's backdrop
        // The first render is discarded: it only requests the backdrop, and the pump delivers that
        // request so the second render draws the panel over its backdrop.
        pumpPendingMessages();
        return renderImage (width, height, draw);
    }

    std::unique_ptr<FixtureLayout> layout;
};

TEST_P (GoldenScene, MatchesItsReference)
{
    const auto scale = GetParam();
    // The reference name comes from the scale with '.' replaced, so 1.5 reads scene_x1_5.
    EXPECT_TRUE (matchesGolden (render (scale), "scene_x" + juce::String (scale).replaceCharacter ('.', '_')));
}

INSTANTIATE_TEST_SUITE_P (Scales, GoldenScene, testing::Values (1.0f, 1.5f));

TEST (GoldenSwitch, OnlyExactlyOneRecords)
{
    // Only the exact text "1" turns recording on; unset, empty, 0, 10, a leading space, true and
    // yes all leave it off.
    const std::pair<const char*, bool> cases[] = { { nullptr, false }, { "", false },   { "0", false },
                                                   { "1", true },      { "10", false }, { " 1", false },
                                                   { "true", false },  { "yes", false } };

    for (const auto& [value, records] : cases)
        EXPECT_EQ (asksToRecord (value), records) << (value != nullptr ? value : "unset");
}

TEST (GoldenSwitch, ARecordingRunWritesTheReferenceAndFails)
{
    // The test's private home, inside the build tree.
    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})).getChildFile ("golden");
    ASSERT_TRUE (folder.createDirectory());
    const auto reference = folder.getChildFile ("dot.png");
    const auto dot = renderImage (4, 4, [] (juce::Graphics& g) { g.fillAll (juce::Colours::orange); });

    // With recording on, the reference is written but the result is still a failure with a
    // recorded message, so a recording run can never pass.
    const auto recorded = matchesReference (dot, reference, 3, true);
    EXPECT_FALSE (recorded);
    EXPECT_TRUE (juce::String (recorded.message()).startsWith ("recorded; re-run to check"));
    ASSERT_TRUE (reference.existsAsFile());

    // A later run without recording then passes for the same image and fails for a different one.
    EXPECT_TRUE (matchesReference (dot, reference, 3, false)) << "the re-run checks against what was recorded";
    const auto other = renderImage (4, 4, [] (juce::Graphics& g) { g.fillAll (juce::Colours::blue); });
    EXPECT_FALSE (matchesReference (other, reference, 3, false));
    folder.deleteRecursively();
}

// A run started from the source folder must leave nothing there: renderings that differ go into
// the build tree's output folder.
TEST (GoldenSwitch, AMismatchIsWrittenIntoTheBuildTree)
{
    const auto folder = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {})).getChildFile ("golden-mismatch");
    ASSERT_TRUE (folder.createDirectory());
    const auto reference = folder.getChildFile ("mismatch.png");
    writePng (renderImage (4, 4, [] (juce::Graphics& g) { g.fillAll (juce::Colours::orange); }), reference);

    // The working folder is switched to the reference's folder, as if the run had started there,
    // and is restored before any expectation is checked.
    const auto startedIn = juce::File::getCurrentWorkingDirectory();
    ASSERT_TRUE (folder.setAsCurrentWorkingDirectory());
    const auto result = matchesReference (renderImage (4, 4, [] (juce::Graphics& g) { g.fillAll (juce::Colours::blue); }),
                                          reference, 3, false);
    startedIn.setAsCurrentWorkingDirectory();

    EXPECT_FALSE (result);
    // The differing rendering must not appear next to the reference; it goes under
    // ZORBANEL_TEST_OUTPUT, and the failure message names its full path.
    EXPECT_FALSE (folder.getChildFile ("mismatch.actual.png").exists()) << "written into the working folder";
    const auto written = juce::File (ZORBANEL_TEST_OUTPUT).getChildFile ("mismatch.actual.png");
    EXPECT_TRUE (written.existsAsFile());
    EXPECT_TRUE (juce::String (result.message()).contains (written.getFullPathName())) << result.message();
    written.deleteFile();
    folder.deleteRecursively();
}
} // namespace
