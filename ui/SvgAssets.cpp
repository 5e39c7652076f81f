/*
 * Loads a sprite SVG's frames as drawables and caches them by a key built from file name and frame
 * count, so each resource is parsed once.
 */
#include "ui/FigmaRenderer.h"

#include "guards/StateEnvelope.h"
#include "ui/CacheKey.h"
#include "ui/SvgFrames.h"

namespace
{
std::vector<std::unique_ptr<juce::Drawable>> copiesOf (const std::vector<std::unique_ptr<juce::Drawable>>& drawables)
{
    std::vector<std::unique_ptr<juce::Drawable>> copies;
    copies.reserve (drawables.size());

    for (const auto& drawable : drawables)
        copies.push_back (drawable->createCopy());

    return copies;
}
} // namespace

std::vector<std::unique_ptr<juce::Drawable>> FigmaRenderer::loadSvgFrames (const juce::String& fileName, int frameCount)
{
    const auto key = cacheKey (fileName, frameCount);

    // Callers always get fresh copies, so the cached set stays unchanged whatever they do with
    // theirs.
    if (const auto cached = svgCache.find (key); cached != svgCache.end())
        return copiesOf (cached->second);

    std::unique_ptr<juce::XmlElement> document;

    if (const auto bytes = findResource (fileName); bytes.exists())
        document = stateenvelope::parseXml (bytes.asText());

    // A missing resource or unparseable XML returns no frames and is not cached, so the next call
    // tries again.
    if (document == nullptr)
    {
        juce::Logger::outputDebugString ("FigmaRenderer: failed to parse SVG XML: " + fileName);
        return {};
    }

    auto drawables = svgFrameDrawables (*document, frameCount);
    // The cache keeps its own copies, and the originals go to the caller.
    svgCache[key] = copiesOf (drawables);
    return drawables;
}
