#pragma once

#include <juce_core/juce_core.h>

#include <vector>

class FigmaRenderer;

/** One sprite file of the embedded resources and how many frames it holds. */
struct SpriteEntry
{
    juce::String fileName;
    int frames = 1;
    int frameWidth = 0, frameHeight = 0;
    float scale = 1.0f;  // how large the sheet draws it
};

/** Every SVG in the embedded resources, in resource order, with its nested-frame count (1 for a
    plain picture). */
std::vector<SpriteEntry> spriteCatalogue (const FigmaRenderer& renderer);
