#include "ui/FigmaRenderer.h"

#include "ui/GuardedJson.h"
#include "ui/JsonRead.h"

FigmaRenderer::FigmaRenderer (ResourceTable resourceTable)
    : resources (std::move (resourceTable))
{
}

FigmaRenderer::~FigmaRenderer()
{
    // Widgets sit inside elements, and every element must go before its parent: widgets first,
    // then the elements from the last created back to the first, then the root.
    widgets.clear();
    widgetsByName.clear();
    elementsByName.clear();
    elements.clear();
}

bool FigmaRenderer::loadLayout()
{
    loadFonts();

    if (const auto theme = findResource ("theme.json"); theme.exists())
        applyTheme (guardedjson::parse (theme.asText()));

    const auto layout = findResource ("figma-elements.json");

    if (! layout.exists())
        return false;

    const auto document = guardedjson::parse (layout.asText());

    if (! jsonread::isObject (document))
        return false;

    designWidth = jsonread::toInt (document["width"]);
    designHeight = jsonread::toInt (document["height"]);
    root.setBounds (root.getX(), root.getY(), juce::jmax (0, designWidth), juce::jmax (0, designHeight));

    const auto* topLevel = document["elements"].getArray();

    if (topLevel == nullptr)
        return false;

    for (const auto& entry : *topLevel)
        parseElement (entry, root);

    return true;
}

FigmaElement* FigmaRenderer::findElement (const juce::String& name) const
{
    const auto found = elementsByName.find (name.toStdString());
    return found != elementsByName.end() ? found->second : nullptr;
}
