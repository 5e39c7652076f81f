/*
 * Renders the editor window at set widths in five scenes and compares each image with a stored
 * reference through matchesGolden. Each Case pairs a scene with a width, and caseName turns it
 * into both the test's name and the reference image's name. setUp drives the fixture into the
 * scene before the window is rendered.
 */
#include "fixture/EditorFixture.h"
#include "fixture/MenuScenes.h"
#include "fixture/WalkScene.h"
#include "fixture/WindowRendering.h"
#include "support/GoldenImage.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

namespace
{
enum class Scene
{
    idle,
    walk,
    autoWalk,
    learnMenu,
    scaleMenu
};

struct Case
{
    Scene scene;
    int width;
};

std::string caseName (const testing::TestParamInfo<Case>& info)
{
    // Names follow the Scene enumerators in order, so a new scene needs a name at the same
    // position; {scaleMenu, 800} gives "scale_menu_800".
    const char* names[] = { "idle", "walk", "auto_walk", "learn_menu", "scale_menu" };
    return names[(int) info.param.scene] + std::string ("_") + std::to_string (info.param.width);
}

class EditorScreenshot : public testing::TestWithParam<Case>
{
protected:
    void setUp (EditorFixture& f)
    {
        f.processor.synthEnabled = true;
        f.tick();

        if (GetParam().scene == Scene::walk)
            showWalkInProgress (f.processor, *f.editor);

        if (GetParam().scene == Scene::learnMenu)
            openLearnMenu (f);

        if (GetParam().scene == Scene::scaleMenu)
        {
            ASSERT_TRUE (openScaleMenuOver (f, { 10, 10 })); // "A# Minor Pentatonic", a title longer than the items
        }

        if (GetParam().scene == Scene::autoWalk)
        {
            // Clicks speed_16th, then dotted, and ticks so the window shows the result.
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
    // caseName reads only param, so the index 0 given here does not affect the name.
    EXPECT_TRUE (matchesGolden (renderWindow (*f.editor), "editor_" + caseName ({ GetParam(), 0 }), 3));
}

INSTANTIATE_TEST_SUITE_P (States, EditorScreenshot,
                          testing::Values (Case { Scene::idle, 800 }, Case { Scene::walk, 800 }, Case { Scene::autoWalk, 800 },
                                           Case { Scene::idle, 1200 }, Case { Scene::walk, 1200 },
                                           Case { Scene::autoWalk, 1200 }, Case { Scene::learnMenu, 1200 },
                                           Case { Scene::scaleMenu, 800 }, Case { Scene::scaleMenu, 1200 }),
                          caseName);
