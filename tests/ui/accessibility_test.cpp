/*
 * Tests how layout elements appear to accessibility clients. readableName turns layout names into
 * words, and createElementAccessibilityHandler picks a role from the element's frame count,
 * whether it takes clicks and whether a callback is set. Further tests check toggle state and
 * actions, a read-only value for text the program writes, a slider value mapped to frames, and
 * roles within a loaded layout that has wheel sliders added.
 */
#include "editor/widgets/FilmstripSliderFactory.h"
#include "support/FixtureResources.h"
#include "ui/ElementAccessibility.h"
#include "ui/FigmaElement.h"

#include <gtest/gtest.h>

namespace
{
TEST (Accessibility, LayoutNamesReadAsWords)
{
    // Underscores become single spaces, leading and trailing ones are dropped, and only the first
    // letter is capitalised, so "mw_to_vel" reads "Mw to vel" and "16th" keeps its case.
    const std::pair<const char*, const char*> cases[] = {
        { "speed_16th", "Speed 16th" },
        { "mw_to_vel", "Mw to vel" },
        { "test_tone", "Test tone" },
        { "_transpose__inc_", "Transpose inc" },
        { "modwheel", "Modwheel" },
        { "", "" },
    };

    for (const auto& [name, readable] : cases)
        EXPECT_EQ (readableName (name), readable) << name;
}

struct RoleCase
{
    int numFrames;
    bool takesClicks;
    bool hasCallback;
    juce::AccessibilityRole role;
};

class AccessibilityRoles : public testing::TestWithParam<RoleCase> {};

TEST_P (AccessibilityRoles, FollowWhatTheElementDoes)
{
    const auto& c = GetParam();
    FigmaElement element;
    element.name = "control";
    element.numFrames = c.numFrames;
    // Only the element's own click flag varies here; its children are always allowed clicks.
    element.setInterceptsMouseClicks (c.takesClicks, true);

    if (c.hasCallback)
        element.onMouseDown = [] (FigmaElement*, const juce::MouseEvent&) {};

    EXPECT_EQ (createElementAccessibilityHandler (element)->getRole(), c.role)
        << c.numFrames << " frames, takes clicks " << c.takesClicks << ", callback " << c.hasCallback;
}

// 2, 4 and 6 frames make a toggle and 3 a button. A single frame is a button only when it takes
// clicks and has a callback. 5 frames are ignored, and 128 frames are a slider only when the
// element takes clicks.
INSTANTIATE_TEST_SUITE_P (Cases, AccessibilityRoles, testing::Values (
    RoleCase { 6, true, false, juce::AccessibilityRole::toggleButton },
    RoleCase { 4, true, false, juce::AccessibilityRole::toggleButton },
    RoleCase { 2, true, false, juce::AccessibilityRole::toggleButton },
    RoleCase { 3, true, false, juce::AccessibilityRole::button },
    RoleCase { 1, true, true, juce::AccessibilityRole::button },      // a hot spot the editor listens to
    RoleCase { 1, true, false, juce::AccessibilityRole::ignored },    // a blurred panel
    RoleCase { 1, false, true, juce::AccessibilityRole::ignored },    // art that lets clicks through
    RoleCase { 5, true, false, juce::AccessibilityRole::ignored },
    RoleCase { 128, true, false, juce::AccessibilityRole::slider },
    RoleCase { 128, false, false, juce::AccessibilityRole::ignored })); // its slider speaks for it

// A 6-frame element is a toggle. Press and toggle both flip toggleState, and the press reports the
// new state as 1.0 through onClick.
TEST (Accessibility, TogglesReportTheirStateAndToggleWhenPressed)
{
    FigmaElement toggle;
    toggle.name = "auto_walk";
    toggle.numFrames = 6;
    toggle.setBounds (0, 0, 40, 20);
    float reported = -1.0f;
    toggle.onClick = [&] (FigmaElement*, float value) { reported = value; };

    const auto handler = createElementAccessibilityHandler (toggle);
    EXPECT_EQ (handler->getTitle(), "Auto walk");
    EXPECT_TRUE (handler->getCurrentState().isCheckable());
    EXPECT_FALSE (handler->getCurrentState().isChecked());

    ASSERT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::press));
    EXPECT_TRUE (toggle.toggleState);
    EXPECT_EQ (reported, 1.0f);
    EXPECT_TRUE (handler->getCurrentState().isChecked());

    ASSERT_TRUE (handler->getActions().invoke (juce::AccessibilityActionType::toggle));
    EXPECT_FALSE (toggle.toggleState);
}

// The text the program writes becomes a read-only value, while the title still comes from the
// name. An element with no name takes its text as its title.
TEST (Accessibility, ButtonsShowTheTextTheProgramWritesAndUnnamedOnesTheirText)
{
    FigmaElement value;
    value.name = "transpose_slider";
    value.dynamicText = true;
    value.textContent = "+3";
    value.onMouseDown = [] (FigmaElement*, const juce::MouseEvent&) {};

    const auto handler = createElementAccessibilityHandler (value);
    EXPECT_EQ (handler->getRole(), juce::AccessibilityRole::button);
    EXPECT_EQ (handler->getTitle(), "Transpose slider");
    ASSERT_NE (handler->getValueInterface(), nullptr);
    EXPECT_EQ (handler->getValueInterface()->getCurrentValueAsString(), "+3");
    EXPECT_TRUE (handler->getValueInterface()->isReadOnly());

    FigmaElement unnamed;
    unnamed.numFrames = 3;
    unnamed.textContent = "Go";
    EXPECT_EQ (createElementAccessibilityHandler (unnamed)->getTitle(), "Go");
}

// With 128 frames the range 0 to 1 steps by 1/127. Setting 0.25 picks frame round(31.75) = 32, so
// the value read back is 32/127 while onClick got the requested 0.25. A value of 3.0 is clamped to
// the last frame, 127.
TEST (Accessibility, ContinuousElementsAreSlidersOfTheirFrame)
{
    FigmaElement wheel;
    wheel.name = "modwheel";
    wheel.numFrames = 128;
    float reported = -1.0f;
    wheel.onClick = [&] (FigmaElement*, float v) { reported = v; };

    const auto handler = createElementAccessibilityHandler (wheel);
    auto* value = handler->getValueInterface();
    ASSERT_NE (value, nullptr);
    EXPECT_FALSE (value->isReadOnly());
    EXPECT_EQ (value->getRange().getMinimumValue(), 0.0);
    EXPECT_EQ (value->getRange().getMaximumValue(), 1.0);
    EXPECT_DOUBLE_EQ (value->getRange().getInterval(), 1.0 / 127.0);

    value->setValue (0.25);
    EXPECT_EQ (wheel.currentFrame, 32);
    EXPECT_EQ (reported, 0.25f);
    EXPECT_DOUBLE_EQ (value->getCurrentValue(), 32.0 / 127.0);

    value->setValue (3.0);
    EXPECT_EQ (wheel.currentFrame, 127);
}

// After the wheel sliders are added, the pitchwheel element itself is ignored and the slider
// carries the readable name. The background stays ignored and test_tone stays a toggle.
TEST (Accessibility, TheEmbeddedWheelsAreNamedSliders)
{
    FigmaRenderer renderer;
    addWheelSliders (renderer);
    ASSERT_TRUE (renderer.loadLayout());

    auto* slider = renderer.findSlider ("pitchwheel");
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->getTitle(), "Pitchwheel");
    EXPECT_EQ (createElementAccessibilityHandler (*renderer.findElement ("pitchwheel"))->getRole(),
               juce::AccessibilityRole::ignored);
    EXPECT_EQ (createElementAccessibilityHandler (*renderer.findElement ("background"))->getRole(),
               juce::AccessibilityRole::ignored);
    EXPECT_EQ (createElementAccessibilityHandler (*renderer.findElement ("test_tone"))->getRole(),
               juce::AccessibilityRole::toggleButton);
}
} // namespace
