#include "fixture/EditorFixture.h"
#include "support/GoldenImage.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

namespace
{
using In = ProcessorHarness::In;

enum class Scene
{
    idle,
    walk,
    autoWalk
};

struct Case
{
    Scene scene;
    int width;
};

std::string caseName (const testing::TestParamInfo<Case>& info)
{
    const char* names[] = { "idle", "walk", "auto_walk" };
    return names[(int) info.param.scene] + std::string ("_") + std::to_string (info.param.width);
}

/** The whole window, painted as the host would show it, after the panels' backdrops are made.
    The timers are stopped first so that no tick sneaks in while the backdrops are made. */
juce::Image renderWindow (PluginEditor& editor)
{
    editor.stopTimer();
    editor.getKeyboard()->stopTimer();
    const auto draw = [&editor] (juce::Graphics& g) { editor.paintEntireComponent (g, false); };
    renderImage (editor.getWidth(), editor.getHeight(), draw);
    pumpPendingMessages();
    return renderImage (editor.getWidth(), editor.getHeight(), draw);
}

class EditorScreenshot : public testing::TestWithParam<Case>
{
protected:
    void setUp (EditorFixture& f)
    {
        f.processor.synthEnabled = true;
        f.tick();

        if (GetParam().scene == Scene::walk)
        {
            // Anchor on C4, then steps up to E4 and G4: the cursor glides half way to G4.
            double clockMs = 0.0;
            f.keyboard().now = [&clockMs] { return clockMs; };
            f.harness.run ({ { 0, ProcessorHarness::on (60) } });
            f.tick();
            f.harness.run ({ { 0, ProcessorHarness::on (64) } });
            f.tick();
            clockMs = 100.0;
            f.keyboard().timerCallback();
            f.harness.run ({ { 0, ProcessorHarness::on (67) } });
            f.tick();
            clockMs = 150.0;
            f.keyboard().timerCallback();
            f.keyboard().now = [] { return 150.0; };
        }

        if (GetParam().scene == Scene::autoWalk)
        {
            clickComponent (f.element ("speed_16th"));
            clickComponent (f.element ("dotted"));
            f.tick();
        }
    }
};
} // namespace

TEST_P (EditorScreenshot, MatchesItsReference)
{
    EditorFixture f (GetParam().width);
    setUp (f);
    ASSERT_EQ (f.editor->getWidth(), GetParam().width);
    EXPECT_TRUE (matchesGolden (renderWindow (*f.editor), "editor_" + caseName ({ GetParam(), 0 }), 3));
}

INSTANTIATE_TEST_SUITE_P (States, EditorScreenshot,
                          testing::Values (Case { Scene::idle, 800 }, Case { Scene::walk, 800 }, Case { Scene::autoWalk, 800 },
                                           Case { Scene::idle, 1200 }, Case { Scene::walk, 1200 },
                                           Case { Scene::autoWalk, 1200 }),
                          caseName);
