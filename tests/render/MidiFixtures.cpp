/*
 * Builds MIDI sequences for render tests, writes them as Standard MIDI Files, and reads the tool's
 * output back as lists of text lines. keys, tempi and merged produce sequences that writeMidiFile
 * stores one track each. readRendered parses a result file into a Rendered, and notesOf and
 * noteOnTicks filter its sent lines by matching the text that describe puts after each tick.
 */
#include "MidiFixtures.h"

#include "support/ProcessorHarness.h"

juce::MidiMessageSequence keys (std::initializer_list<Key> held)
{
    juce::MidiMessageSequence sequence;

    for (const auto& key : held)
    {
        // All keys play on channel 1; the off event's own velocity is not set here.
        sequence.addEvent (juce::MidiMessage::noteOn (1, key.note, (juce::uint8) key.velocity), key.on);
        sequence.addEvent (juce::MidiMessage::noteOff (1, key.note), key.off);
    }

    return sequence;
}

juce::MidiMessageSequence tempi (std::initializer_list<std::pair<int, double>> changes)
{
    juce::MidiMessageSequence sequence;

    for (const auto& [tick, bpm] : changes)
        sequence.addEvent (juce::MidiMessage::tempoMetaEvent (juce::roundToInt (60.0e6 / bpm)), tick);

    return sequence;
}

juce::MidiMessageSequence merged (const juce::MidiMessageSequence& a, const juce::MidiMessageSequence& b)
{
    juce::MidiMessageSequence sequence (a);
    // Adds b with no time offset, so its events keep their own ticks among those of a.
    sequence.addSequence (b, 0.0);
    return sequence;
}

void writeMidiFile (const juce::File& file, const std::vector<juce::MidiMessageSequence>& tracks, int ticksPerQuarter,
                    int format)
{
    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarter);

    for (const auto& track : tracks)
        midi.addTrack (track);

    // JUCE's FileOutputStream writes after any existing content, so the old file is removed first
    // to avoid appending to it.
    file.deleteFile();
    juce::FileOutputStream stream (file);
    midi.writeTo (stream, format);
}

namespace
{
// Called only for meta events, and anything that is not a tempo is read as a time signature.
std::string describeMeta (const juce::MidiMessage& m)
{
    if (m.isTempoMetaEvent())
        return "tempo " + std::to_string (juce::roundToInt (m.getTempoSecondsPerQuarterNote() * 1.0e6));

    int numerator = 0, denominator = 0;
    m.getTimeSignatureInfo (numerator, denominator);
    return "time " + std::to_string (numerator) + "/" + std::to_string (denominator);
}

std::vector<std::string> eventsOf (const juce::MidiMessageSequence* track, bool meta)
{
    std::vector<std::string> events;

    for (const auto* holder : *track)
    {
        const auto& m = holder->message;

        // The meta flag chooses between the tempo track's meta events and the sent messages, and
        // end-of-track markers appear in neither list.
        if (m.isEndOfTrackMetaEvent() || m.isMetaEvent() != meta)
            continue;

        events.push_back (std::to_string (juce::roundToInt (m.getTimeStamp())) + ": "
                          + (meta ? describeMeta (m) : describe (m)));
    }

    return events;
}
} // namespace

Rendered readRendered (const juce::File& file)
{
    Rendered rendered;
    juce::FileInputStream stream (file);
    juce::MidiFile midi;

    // A file that cannot be parsed returns the defaults, so ticksPerQuarter and numTracks stay at
    // 0.
    if (! midi.readFrom (stream, false, &rendered.format))
        return rendered;

    rendered.ticksPerQuarter = midi.getTimeFormat();
    rendered.numTracks = midi.getNumTracks();

    // The event lists are filled only for a two-track file, so any other layout leaves them empty
    // and the comparisons in the tests fail.
    if (rendered.numTracks == 2)
    {
        rendered.tempoTrack = eventsOf (midi.getTrack (0), true);
        rendered.sent = eventsOf (midi.getTrack (1), false);
    }

    return rendered;
}

std::vector<std::string> notesOf (const std::vector<std::string>& sent)
{
    std::vector<std::string> notes;

    // Relies on the line form "tick: on 60" and "tick: off 60", which leaves out controller and
    // other lines.
    for (const auto& event : sent)
        if (event.find (": on ") != std::string::npos || event.find (": off ") != std::string::npos)
            notes.push_back (event);

    return notes;
}

std::vector<int> noteOnTicks (const std::vector<std::string>& sent)
{
    std::vector<int> ticks;

    for (const auto& event : sent)
        if (event.find (": on ") != std::string::npos)
            ticks.push_back (std::stoi (event));

    return ticks;
}
