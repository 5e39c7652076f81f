#pragma once

#include "Song.h"

/** Reads Standard MIDI Files of format 0 and 1, strictly: anything damaged or out of range is
    refused with a message naming the first problem, never half read. */
namespace midifilereader
{
/** Files larger than this are refused before reading: no real MIDI file comes near it, and a
    hostile one could otherwise make the event list exhaust memory. */
inline constexpr juce::int64 largestFile = 16 * 1024 * 1024;

/** Ticks beyond this cannot be written back (the writer stores ticks as int). */
inline constexpr juce::int64 lastTick = 1 << 30;

juce::Result parse (const juce::uint8* data, size_t size, Song& song);

/** Reads and parses the file; messages start with the file's name. */
juce::Result read (const juce::File& file, Song& song);
} // namespace midifilereader
