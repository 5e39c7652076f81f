#include "editor/widgets/FilmstripSlider.h"
#include "support/ClickInterception.h"
#include "support/FixtureResources.h"
#include "support/Rendering.h"

#include <gtest/gtest.h>

namespace
{
/** A strip of 128 frames, 2 × 2 pixels each, as a bitmap sprite. */
FixtureResources withWheelStrip()
{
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
    renderer.widgetFactories["custom"] = [&] (FigmaElement* e) { askedFor = e; return new juce::Label(); };
    renderer.widgetFactories["declined"] = [] (FigmaElement*) { return nullptr; };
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
    EXPECT_EQ (widget->getTitle(), "Custom");
    EXPECT_TRUE (custom.textContent.isEmpty());
    EXPECT_TRUE (custom.image.isNull());
    EXPECT_EQ (clickInterceptionOf (custom), (ClickInterception { false, true }));
    EXPECT_EQ (renderer.findSlider ("custom"), nullptr); // a widget, but not a slider

    EXPECT_EQ (renderer.findElement ("declined")->textContent, "kept");
    EXPECT_EQ (renderer.findElement ("declined")->getNumChildComponents(), 0);
    EXPECT_EQ (renderer.widgetsByName.count ("empty"), 0u);
}

TEST (WidgetRules, ContinuousBitmapSpritesBecomeSlidersOverCopiesOfTheirFrames)
{
    FixtureLayout layout (layoutWith (R"({ "name": "wheel", "width": 16, "height": 60, "numFrames": 128, "imgFile": "wheel.png" })"),
                          withWheelStrip());

    auto* slider = dynamic_cast<FilmstripSlider*> (layout.renderer->findSlider ("wheel"));
    ASSERT_NE (slider, nullptr);
    EXPECT_EQ (slider->frameImages.size(), 128);
    EXPECT_EQ (slider->numFrames, 128);
    EXPECT_TRUE (layout.element ("wheel").frames.isEmpty());
    EXPECT_EQ (slider->getTitle(), "Wheel");
}

TEST (WidgetRules, AFactoryComesBeforeTheSliderRule)
{
    FixtureResources resources = withWheelStrip();
    resources.text ("figma-elements.json", layoutWith (R"({ "name": "wheel", "numFrames": 128, "imgFile": "wheel.png" })"));
    FigmaRenderer renderer (resources.table());
    renderer.widgetFactories["wheel"] = [] (FigmaElement*) { return nullptr; };
    ASSERT_TRUE (renderer.loadLayout());

    EXPECT_TRUE (renderer.widgets.isEmpty());
    EXPECT_EQ (renderer.findElement ("wheel")->frames.size(), 128); // it draws and drags by itself
}

TEST (WidgetRules, ContinuousElementsWithoutSpriteOrNameGetNoWidget)
{
    FixtureLayout layout (layoutWith (R"(
        { "name": "spriteless", "numFrames": 128 },
        { "name": "", "numFrames": 128, "imgFile": "wheel.png" })"),
                          withWheelStrip());

    EXPECT_TRUE (layout.renderer->widgets.isEmpty());
    EXPECT_EQ (layout.renderer->findSlider ("spriteless"), nullptr);
    EXPECT_EQ (layout.renderer->findSlider ("nothing"), nullptr);
}

TEST (WidgetRules, WidgetsGoBeforeTheElementsHoldingThem)
{
    struct Watched : juce::Component
    {
        explicit Watched (bool& parentPresent) : flag (parentPresent) {}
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
