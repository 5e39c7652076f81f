#pragma once

#include "Song.h"

/** The output: a format 1 file at the song's resolution holding a tempo track (the song's tempo
    changes and signatures) and a track of what the plug-in sent, stamped in ticks. */
juce::MidiFile outputMidiFile (const Song& song, juce::MidiMessageSequence sent);
