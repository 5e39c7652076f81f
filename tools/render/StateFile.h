#pragma once

#include <juce_core/juce_core.h>

/** Reads a saved state as the plug-in writes it (the framework's binary envelope) or as its bare
    "ZorbanelState" XML, and returns it as the envelope setStateInformation takes. Anything else
    is refused, rather than ignored as the plug-in would. */
juce::Result readStateFile (const juce::File& file, juce::MemoryBlock& envelope);
