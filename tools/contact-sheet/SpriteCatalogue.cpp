#include "SpriteCatalogue.h"

#include "BinaryData.h"
#include "ui/FigmaRenderer.h"

namespace
{
// Small sprites are blown up so their detail can be judged; the panels are large already, and
// the narrow keys and wheels come in long runs of frames.
float scaleFor (int frameWidth)
{
    return frameWidth > 150 ? 2.0f : frameWidth > 60 || frameWidth <= 20 ? 3.0f : 4.0f;
}

SpriteEntry describe (const juce::String& fileName, const juce::String& svgText)
{
    SpriteEntry entry { fileName };

    if (const auto root = juce::XmlDocument::parse (svgText))
    {
        int nested = 0;
        for (auto* child : root->getChildIterator())
            nested += child->getTagName() == "svg" ? 1 : 0;

        entry.frames = juce::jmax (1, nested);
        entry.frameWidth = root->getIntAttribute ("width");
        entry.frameHeight = root->getIntAttribute ("height") / entry.frames;
        entry.scale = scaleFor (entry.frameWidth);
    }

    return entry;
}
} // namespace

std::vector<SpriteEntry> spriteCatalogue (const FigmaRenderer& renderer)
{
    std::vector<SpriteEntry> sprites;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto fileName = juce::String::fromUTF8 (BinaryData::originalFilenames[i]);
        if (fileName.endsWithIgnoreCase (".svg"))
            sprites.push_back (describe (fileName, renderer.findResource (fileName).asText()));
    }

    return sprites;
}
