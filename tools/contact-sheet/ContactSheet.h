#pragma once

#include "SpriteCatalogue.h"

#include <juce_graphics/juce_graphics.h>

class FigmaRenderer;

/** Every frame of every sprite, split and drawn the way the plug-in draws them, with the
    background bitmap on top, labelled by file and frame index. */
juce::Image renderContactSheet (FigmaRenderer& renderer, const std::vector<SpriteEntry>& sprites);
