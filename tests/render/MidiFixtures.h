#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

/** A key held from one tick to another. */
struct Key
{
    int note;
    int on, off;
    int velocity = 100;
};

/** Note-ons and note-offs of the keys; events at one tick keep the order the keys are given in. */
juce::MidiMessageSequence keys (std::initializer_list<Key> held);

/** Tempo changes as (tick, beats per minute). */
juce::MidiMessageSequence tempi (std::initializer_list<std::pair<int, double>> changes);

/** Both sequences in one, as a format 0 track holds them. */
juce::MidiMessageSequence merged (const juce::MidiMessageSequence& a, const juce::MidiMessageSequence& b);

void writeMidiFile (const juce::File& file, const std::vector<juce::MidiMessageSequence>& tracks,
                    int ticksPerQuarter = 480, int format = 1);

/** A rendered file, read back. */
struct Rendered
{
    int format = -1;
    int ticksPerQuarter = 0;
    int numTracks = 0;
    std::vector<std::string> tempoTrack; ///< "tick: tempo µs", "tick: time n/d"
    std::vector<std::string> sent;       ///< "tick: on 60", "tick: cc 123 0" …
};

Rendered readRendered (const juce::File& file);

/** Only the note events of a list of sent events. */
std::vector<std::string> notesOf (const std::vector<std::string>& sent);

/** Ticks of the note-ons among the sent events. */
std::vector<int> noteOnTicks (const std::vector<std::string>& sent);
