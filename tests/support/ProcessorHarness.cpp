/*
 * Runs a prepared PluginProcessor block by block, with a test play head as its transport. Each run
 * refills one kept MidiBuffer with the input events, clears the audio, calls the processor inside
 * a RealtimeStretch scope, then reads the same buffer back, because the processor leaves its
 * output there. Every output event becomes an OutEvent and is also fed to the note ledger. The
 * block counter and the play head move on only after that. describe turns messages into the short
 * texts the tests compare.
 */
#include "support/ProcessorHarness.h"

#include "realtime/RealtimeStretch.h"

#include <ostream>

std::ostream& operator<< (std::ostream& os, const OutEvent& e)
{
    return os << "{block " << e.block << ", @" << e.position << ", " << e.text << "}";
}

std::string describe (const juce::MidiMessage& m)
{
    juce::String text;

    // isNoteOn(false) rejects velocity 0, and isNoteOff(true) accepts it, so a note-on with
    // velocity 0 is written as "off".
    if (m.isNoteOn (false))
        text << "on " << m.getNoteNumber();
    else if (m.isNoteOff (true))
        text << "off " << m.getNoteNumber();
    else if (m.isController())
        text << "cc " << m.getControllerNumber() << " " << m.getControllerValue();
    else if (m.isPitchWheel())
        text << "bend " << m.getPitchWheelValue();
    else if (m.isAftertouch())
        text << "at " << m.getNoteNumber() << " " << m.getAfterTouchValue();
    else
        text << m.getDescription();

    // Channel 1 and messages without a channel (0) carry no suffix.
    if (m.getChannel() > 1)
        text << " ch" << m.getChannel();

    return text.toStdString();
}

// jmax keeps the buffer length from going negative, while blockSize keeps the value as given.
ProcessorHarness::ProcessorHarness (double rate, int size)
    : audio (2, juce::jmax (0, size)), sampleRate (rate), blockSize (size)
{
    // The play head is attached before preparing, so it is already in place for the first block.
    processor.setPlayHead (&playHead);
    // As a host does: the processor learns the rate from the wrapper, then gets prepared.
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

std::vector<OutEvent> ProcessorHarness::run (const std::vector<In>& events)
{
    return process (events, false);
}

std::vector<OutEvent> ProcessorHarness::runBypassed (const std::vector<In>& events)
{
    return process (events, true);
}

std::vector<OutEvent> ProcessorHarness::process (const std::vector<In>& events, bool bypassed)
{
    midi.clear();

    for (const auto& e : events)
        midi.addEvent (e.message, e.position);

    audio.clear();

    {
        // The scope opens just before the processor's call and closes right after it, so the
        // harness's own allocations stay outside.
        const RealtimeStretch audioThread;

        if (bypassed)
            processor.processBlockBypassed (audio, midi);
        else
            processor.processBlock (audio, midi);
    }

    std::vector<OutEvent> out;

    // Iterates the input buffer, since the processor replaces its contents with what it sends.
    for (const auto metadata : midi)
    {
        out.push_back ({ blocksRun, metadata.samplePosition, describe (metadata.getMessage()) });
        ledger.add (metadata.getMessage());
    }

    // Incremented after recording, so the first block's events carry block 0.
    ++blocksRun;

    // The transport moves by a full blockSize whatever the events were; setting advanceTransport
    // to false holds the play head still.
    if (advanceTransport)
        playHead.advance (blockSize, sampleRate);

    return out;
}

// Every block runs with no input events.
std::vector<OutEvent> ProcessorHarness::runBlocks (int count)
{
    std::vector<OutEvent> all;

    for (int i = 0; i < count; ++i)
        for (auto& e : run())
            all.push_back (std::move (e));

    return all;
}

juce::MidiMessage ProcessorHarness::on (int note, int velocity, int channel)
{
    return juce::MidiMessage::noteOn (channel, note, (juce::uint8) velocity);
}

juce::MidiMessage ProcessorHarness::off (int note, int channel)
{
    return juce::MidiMessage::noteOff (channel, note);
}

juce::MidiMessage ProcessorHarness::cc (int controller, int value, int channel)
{
    return juce::MidiMessage::controllerEvent (channel, controller, value);
}

// Drops block and position, keeping the order of the events.
std::vector<std::string> texts (const std::vector<OutEvent>& events)
{
    std::vector<std::string> result;

    for (const auto& e : events)
        result.push_back (e.text);

    return result;
}
