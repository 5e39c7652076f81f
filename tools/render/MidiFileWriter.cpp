/*
 * Builds the output file from the song and the messages the plug-in sent. The first track holds
 * the song's tempo changes and signatures, the second the sent messages. Both end with an
 * end-of-track event at the same tick. Timestamps are written as ticks, so the sent sequence must
 * already be stamped in ticks.
 */
#include "MidiFileWriter.h"

#include <algorithm>

namespace
{
juce::MidiMessage at (juce::MidiMessage message, juce::int64 tick)
{
    message.setTimeStamp ((double) tick);
    return message;
}

/** Both tracks end together, after the last event of either. */
juce::int64 endTick (const Song& song, const juce::MidiMessageSequence& sent)
{
    // getEndTime is the last sent timestamp, so messages sent after the song's last tick lengthen
    // both tracks.
    return std::max (song.endTick, (juce::int64) sent.getEndTime());
}

juce::MidiMessageSequence tempoTrack (const Song& song, juce::int64 end)
{
    juce::MidiMessageSequence track;

    for (const auto& change : song.tempoChanges)
        track.addEvent (at (juce::MidiMessage::tempoMetaEvent (change.microsecondsPerQuarter), change.tick));

    for (const auto& signature : song.signatures)
        track.addEvent (at (signature.message, signature.tick));

    track.addEvent (at (juce::MidiMessage::endOfTrack(), end));
    return track;
}
} // namespace

juce::MidiFile outputMidiFile (const Song& song, juce::MidiMessageSequence sent)
{
    const auto end = endTick (song, sent);
    sent.addEvent (at (juce::MidiMessage::endOfTrack(), end));

    juce::MidiFile file;
    file.setTicksPerQuarterNote (song.ticksPerQuarter);
    file.addTrack (tempoTrack (song, end));
    file.addTrack (sent);
    return file;
}
