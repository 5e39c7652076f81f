/*
 * Registers a factory under an element name, which the renderer calls for that element as it loads
 * the layout. The factory makes a FilmstripSlider only for continuous elements that carry frames,
 * and it prefers vector frames over images.
 */
#include "editor/widgets/FilmstripSliderFactory.h"

#include "editor/widgets/FilmstripSlider.h"

namespace
{
/** A sprite slider for a continuous element, made from its frames, or nullptr. */
juce::Component* filmstripSliderFor (FigmaElement* element)
{
    if (! element->isContinuous())
        return nullptr;

    if (! element->vectorFrames.empty())
        return new FilmstripSlider (std::move (element->vectorFrames), element->numFrames);

    if (! element->frames.isEmpty())
        return new FilmstripSlider (element->frames, element->numFrames);

    return nullptr;
}
} // namespace

void addFilmstripSlider (FigmaRenderer& renderer, const juce::String& elementName)
{
    renderer.widgetFactories[elementName.toStdString()] = filmstripSliderFor;
}

void addWheelSliders (FigmaRenderer& renderer)
{
    for (const auto* name : { "modwheel", "pitchwheel" })
        addFilmstripSlider (renderer, name);
}
