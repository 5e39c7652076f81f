#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** One block of busy MIDI for block i: snap keys that rewrite the key map, walk keys, the mod
    wheel, a learnable controller and the pedal, varying from block to block. */
juce::MidiBuffer snapAndWalkTraffic (int i);
