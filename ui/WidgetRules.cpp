#include "ui/FigmaRenderer.h"

#include "editor/widgets/FilmstripSlider.h"
#include "ui/ElementAccessibility.h"

namespace
{
/** A sprite slider for a continuous element, made from its frames, or nullptr without any. */
juce::Component* filmstripSliderFor (FigmaElement& element)
{
    if (! element.vectorFrames.empty())
        return new FilmstripSlider (std::move (element.vectorFrames), element.numFrames);

    if (! element.frames.isEmpty())
        return new FilmstripSlider (element.frames, element.numFrames);

    return nullptr;
}
} // namespace

void FigmaRenderer::applyWidgetRules (FigmaElement& element)
{
    const auto key = element.name.toStdString();
    juce::Component* widget = nullptr;

    if (const auto factory = widgetFactories.find (key); factory != widgetFactories.end())
    {
        if (factory->second)
            widget = factory->second (&element);
    }
    else if (element.isContinuous())
    {
        widget = filmstripSliderFor (element);
    }

    if (widget == nullptr)
        return;

    widgets.add (widget);
    widgetsByName[key] = widget;

    widget->setBounds (element.getLocalBounds());
    widget->setTitle (readableName (element.name));
    element.addAndMakeVisible (widget);
    element.textContent.clear();
    element.image = {};
    element.frames.clear();
    // The widget takes the clicks; the element only draws behind it.
    element.setInterceptsMouseClicks (false, true);
}

juce::Slider* FigmaRenderer::findSlider (const juce::String& name) const
{
    const auto found = widgetsByName.find (name.toStdString());
    return found != widgetsByName.end() ? dynamic_cast<juce::Slider*> (found->second) : nullptr;
}
