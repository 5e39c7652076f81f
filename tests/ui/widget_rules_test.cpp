/*
 * Checks how FigmaRenderer turns layout elements into widgets during loadLayout. Factories
 * registered by element name in widgetFactories are asked for a component, which is then listed in
 * widgets and widgetsByName and placed over its element. Continuous bitmap sprites can become
 * FilmstripSliders through addFilmstripSlider. Elements without a widget keep their frames and
 * handle themselves. FixtureLayout builds a renderer from a layout, resources and an optional
 * set-up step.
 */
#include "editor/widgets/FilmstripSlider.h"
#include "editor/widgets/FilmstripSliderFactory.h"
#include "support/ClickInterception.h"
#include "support/FixtureResources.h"
#include "support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
/** A strip of 128 frames, 2 × 2 pixels each, as a bitmap sprite. */
FixtureResources withWheelStrip()
{
    // A 2 × 256 image split into 128 frames gives 256 / 128 = 2 rows per frame.
    juce::Image strip (juce::Image::ARGB, 2, 256, true);
    strip.clear (strip.getBounds(), juce::Colours::orange);
    FixtureResources resources;
    resources.bytes ("wheel.png", pngOf (strip));
    return resources;
}

TEST (WidgetRules, FactoriesGiveNamedElementsAWidgetOfTheirOwn)
{
    FixtureResources resources;
    resources.bytes ("art.png", pngOf (juce::Image (juce::Image::ARGB, 4, 4, true)));
    resources.text ("figma-elements.json", layoutWith (R"(
        { "name": "custom", "width": 30, "height": 20, "numFrames": 1, "imgFile": "art.png", "textContent": "label" },
        { "name": "declined", "textContent": "kept" },
        { "name": "empty" })"));

    FigmaRenderer renderer (resources.table());
    FigmaElement* askedFor = nullptr;
    // askedFor captures the element handed to the factory, so the test can check that it was the
    // one named custom.
    renderer.widgetFactories["custom"] = [&] (FigmaElement* e) { askedFor = e; return new juce::Label(); };
    renderer.widgetFactories["declined"] = [] (FigmaElement*) { return nullptr; };
    // An empty std::function counts as no factory: nothing is made and widgetsByName gets no
    // entry.
    renderer.widgetFactories["empty"] = {};
    ASSERT_TRUE (renderer.loadLayout());

    auto& custom = *renderer.findElement ("custom");
    EXPECT_EQ (askedFor, &custom);
    ASSERT_EQ (renderer.widgets.size(), 1);
    auto* widget = renderer.widgetsByName.at ("custom");
    EXPECT_EQ (widget, renderer.widgets[0]);
    EXPECT_EQ (widget->getParentComponent(), &custom);
    EXPECT_EQ (widget->getBounds(), custom.getLocalBounds());
    EXPECT_TRUE (widget->isVisible());
    // The title here is the element name with its first letter capitalised, so "custom" becomes
    // "Custom".
    EXPECT_EQ (widget->getTitle(), "Custom");
    // Once a widget covers the element, the element's text and image are cleared, and its click
    // interception becomes { false, true }.
    EXPECT_TRUE (custom.textContent.isEmpty());
    EXPECT_TRUE (custom.image.isNull());
    EXPECT_EQ (clickInterceptionOf (custom), (ClickInterception { false, true }));
    EXPECT_EQ (renderer.findSlider ("custom"), nullptr); // a widget, but not a slider

    // A factory that returns nullptr leaves the element as it was: its text is kept and no child
    // is added.
    EXPECT_EQ (renderer.findElement ("declined")->textContent, "kept");
    EXPECT_EQ (renderer.findElement ("declined")->getNumChildComponents(), 0);
    EXPECT_EQ (renderer.widgetsByName.count ("empty"), 0u);
}

/** Has the renderer give each of these elements a sprite slider. */
std::function<void (FigmaRenderer&)> slidersFor (std::initializer_list<const char*> names)
{
    return [names] (FigmaRenderer& renderer)
    {
        for (const auto* name : names)
            addFilmstripSlider (renderer, name);
    };
}

TEST (WidgetRules, ContinuousBitmapSpritesBecomeSlidersOverCopiesOfTheirFrames)
{
    FixtureLayout layout (layoutWith (R"({ "name": "wheel", "width": 16, "height": 60, "numFrames": 128, "imgFile": "wheel.png" })"),
                          withWheelStrip(), slidersFor ({ "wheel" }));

    // findSlider returns a base pointer; the cast confirms that the slider made for the sprite is
    // a FilmstripSlider.
    auto* slider = dynamic_cast<FilmstripSlider*> (layout.renderer->findSlider ("wheel"));
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->frameImages.size(), 128);
    EXPECT_EQ (slider->numFrames, 128);
    // The slider holds its own 128 frame images, and the element's frames list is left empty.
    EXPECT_TRUE (layout.element ("wheel").frames.isEmpty());
    EXPECT_EQ (slider->getTitle(), "Wheel");
}

TEST (WidgetRules, ContinuousElementsWithoutAWidgetDrawAndDragThemselves)
{
    // The second set-up registers a factory that declines, and the result is the same as having no
    // factory.
    const std::function<void (FigmaRenderer&)> setUps[] = {
        {}, // the toolkit alone makes no sliders
        [] (FigmaRenderer& renderer) { renderer.widgetFactories["wheel"] = [] (FigmaElement*) { return nullptr; }; },
    };

    for (const auto& setUp : setUps)
    {
        FixtureLayout layout (layoutWith (R"({ "name": "wheel", "numFrames": 128, "imgFile": "wheel.png" })"),
                              withWheelStrip(), setUp);

        EXPECT_TRUE (layout.renderer->widgets.isEmpty());
        EXPECT_EQ (layout.element ("wheel").frames.size(), 128);
    }
}

TEST (WidgetRules, SpriteSlidersAreOnlyForNamedContinuousElementsWithASprite)
{
    // Each element lacks one condition: the first has no imgFile, the second an empty name, and
    // the third only 3 frames.
    FixtureLayout layout (layoutWith (R"(
        { "name": "spriteless", "numFrames": 128 },
        { "name": "", "numFrames": 128, "imgFile": "wheel.png" },
        { "name": "button", "numFrames": 3, "imgFile": "wheel.png" })"),
                          withWheelStrip(), slidersFor ({ "spriteless", "", "button" }));

    EXPECT_TRUE (layout.renderer->widgets.isEmpty());
    EXPECT_EQ (layout.element ("button").frames.size(), 3);
    EXPECT_EQ (layout.renderer->findSlider ("spriteless"), nullptr);
    EXPECT_EQ (layout.renderer->findSlider ("nothing"), nullptr);
}

TEST (WidgetRules, WidgetsGoBeforeTheElementsHoldingThem)
{
    struct Watched : juce::Component
    {
        explicit Watched (bool& parentPresent) : flag (parentPresent) {}
        // The destructor records whether a parent was still attached, which holds only if the
        // widget is destroyed before the element that holds it.
        ~Watched() override { flag = getParentComponent() != nullptr; }
        bool& flag;
    };

    bool hadParent = false;
    FixtureResources resources;
    resources.text ("figma-elements.json", layoutWith (R"({ "name": "holder" })"));

    {
        FigmaRenderer renderer (resources.table());
        renderer.widgetFactories["holder"] = [&] (FigmaElement*) { return new Watched (hadParent); };
        ASSERT_TRUE (renderer.loadLayout());
    }

    EXPECT_TRUE (hadParent);
}
} // namespace
