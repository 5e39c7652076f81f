#pragma once

#include "RenderOptions.h"

#include "processor/PluginProcessor.h"

/** Brings a fresh processor to where a host would have it just before playing: given the play
    head, prepared at the rate and block size, the saved state restored (when not empty) and the
    options applied over it. The test tone runs only when it is to be written. */
void setUpProcessor (PluginProcessor& processor, juce::AudioPlayHead& playHead, const RenderOptions& options,
                     const juce::MemoryBlock& state);
