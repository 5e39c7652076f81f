#pragma once

#include <juce_graphics/juce_graphics.h>

/** What the screen shows in the area, in screen pixels, read back from the system as a user
    would see it (the hosted editor draws into a window of the plug-in's own, which the host's
    components cannot paint). */
juce::Image captureScreen (juce::Rectangle<int> area);
