/*
 * Loads and caches the renderer's bitmaps. Resource bytes come from the resource table, decoded
 * images are cached by file name, and strip frames are cut from an already decoded bitmap and
 * cached under a key built from the file name and frame count.
 */
#include "ui/FigmaRenderer.h"

#include "ui/CacheKey.h"

ResourceBytes FigmaRenderer::findResource (const juce::String& fileName) const
{
    return resources.find (fileName);
}

juce::Image FigmaRenderer::loadImage (const juce::String& fileName)
{
    const auto key = fileName.toStdString();

    if (const auto cached = imageCache.find (key); cached != imageCache.end())
        return cached->second;

    juce::Image decoded;

    if (const auto bytes = findResource (fileName); bytes.exists())
        decoded = juce::ImageFileFormat::loadFrom (bytes.data, bytes.size);

    // A file that is missing or does not decode is remembered too, so it is not tried again.
    imageCache[key] = decoded;
    return decoded;
}

juce::Array<juce::Image> FigmaRenderer::loadStripFrames (const juce::String& fileName, const juce::Image& whole,
                                                          int frameCount, bool horizontal)
{
    const auto key = cacheKey (fileName, frameCount);

    if (const auto cached = stripCache.find (key); cached != stripCache.end())
        return cached->second;

    juce::Array<juce::Image> cut;
    // Only the axis the strip runs along is divided: a 301×100 horizontal strip of 3 frames gives
    // 100×100 frames, and the last column is dropped.
    const auto frameWidth = horizontal && frameCount > 0 ? whole.getWidth() / frameCount : whole.getWidth();
    const auto frameHeight = ! horizontal && frameCount > 0 ? whole.getHeight() / frameCount : whole.getHeight();

    // More frames than pixels would only make empty frames.
    if (whole.isValid() && frameWidth > 0 && frameHeight > 0)
    {
        for (int i = 0; i < frameCount; ++i)
        {
            const auto area = horizontal ? juce::Rectangle<int> (i * frameWidth, 0, frameWidth, frameHeight)
                                         : juce::Rectangle<int> (0, i * frameHeight, frameWidth, frameHeight);
            // createCopy gives each frame its own pixels rather than a view into the whole bitmap.
            cut.add (whole.getClippedImage (area).createCopy());
        }
    }

    // An empty result is cached as well, so a bad strip is not cut again.
    stripCache[key] = cut;
    return cut;
}
