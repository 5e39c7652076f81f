#pragma once

#include "FilePlayHead.h"
#include "Song.h"
#include "Timeline.h"

#include "processor/PluginProcessor.h"

#include <functional>

/** How long to play and where the sound goes. */
struct Playback
{
    int blockSize = 512;
    juce::int64 lengthInSamples = 0;

    /** Receives every block's audio (with the test tone) when set; a failure stops the run. */
    std::function<juce::Result (const juce::AudioBuffer<float>&)> audio;

    /** Told the fraction done every few hundred blocks when set; false stops the run. */
    std::function<bool (double)> progress;
};

/** Samples from the start of the song to the end of its last track, plus the time the test
    tone's last note takes to fade and a carried note-off to arrive. */
juce::int64 playLength (const Song& song, const Timeline& timeline, const PluginProcessor& processor);

/** Plays the song through the prepared processor block by block, as a host would, and collects
    what it sent, stamped in ticks. Blocks end where the tempo changes, so each has one tempo,
    as the plug-in assumes. */
juce::Result play (PluginProcessor& processor, FilePlayHead& playHead, const Song& song, const Timeline& timeline,
                   const Playback& playback, juce::MidiMessageSequence& sent);
