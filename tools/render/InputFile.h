#pragma once

#include <juce_core/juce_core.h>

/** Reads a whole input file of at most largestSize bytes. A failure names the file and what is
    wrong: missing, a folder, unreadable, or too large for the kind of file it should be. */
juce::Result readInputFile (const juce::File& file, juce::int64 largestSize, const juce::String& kind, juce::MemoryBlock& bytes);
