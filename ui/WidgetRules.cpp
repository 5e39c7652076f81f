/*
 * Replaces elements that have a registered widget factory with the widget that factory builds, and
 * finds those widgets again by element name.
 */
#include "ui/FigmaRenderer.h"

#include "ui/ElementAccessibility.h"

void FigmaRenderer::applyWidgetRules (FigmaElement& element)
{
    const auto key = element.name.toStdString();
    const auto factory = widgetFactories.find (key);

    // An empty factory, or one that returns null, leaves the element drawing as before.
    if (factory == widgetFactories.end() || ! factory->second)
        return;

    auto* widget = factory->second (&element);

    if (widget == nullptr)
        return;

    widgets.add (widget);
    // A later element with the same name replaces the entry that findSlider reads.
    widgetsByName[key] = widget;

    widget->setBounds (element.getLocalBounds());
    widget->setTitle (readableName (element.name));
    element.addAndMakeVisible (widget);
    // Clearing the element's text, image and frames stops it drawing what the widget now shows.
    element.textContent.clear();
    element.image = {};
    element.frames.clear();
    // The widget takes the clicks; the element only draws behind it.
    element.setInterceptsMouseClicks (false, true);
}

juce::Slider* FigmaRenderer::findSlider (const juce::String& name) const
{
    const auto found = widgetsByName.find (name.toStdString());
    // Returns null when the name has no widget or its widget is not a slider.
    return found != widgetsByName.end() ? dynamic_cast<juce::Slider*> (found->second) : nullptr;
}
