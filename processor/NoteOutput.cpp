// The notes the walk sends, mirrored to the test tone at their sample positions, and the legato
// note-offs held back until they are due.

#include "processor/BlockContext.h"
#include "processor/MidiMessages.h"
#include "processor/PluginProcessor.h"

void PluginProcessor::sendNoteOn (BlockContext& block, int channel, int note, int velocity, int position)
{
    // A note struck again while its legato note-off is still pending gets that note-off first;
    // sent later, it would cut the new note.
    if (pendingNoteOffs.take (channel, note, position))
        sendNoteOff (block, channel, note, position);

    // A key that went through while bypassed may still hold this very note downstream.
    if (notesPassedThrough.forget (channel, note))
        block.out.add (midimessages::noteOff (channel, note), position);

    block.out.add (midimessages::noteOn (channel, note, velocity), position);

    if (block.synthOn)
        toneSchedule.add ({ position, ToneSchedule::Kind::noteOn, note, (float) juce::jlimit (0, 127, velocity) / 127.0f });
}

void PluginProcessor::sendNoteOff (BlockContext& block, int channel, int note, int position)
{
    block.out.add (midimessages::noteOff (channel, note), position);
    toneNoteOff (block, note, position);
}

void PluginProcessor::toneNoteOff (BlockContext& block, int note, int position)
{
    if (block.synthOn)
        toneSchedule.add ({ position, ToneSchedule::Kind::noteOff, note });
}

void PluginProcessor::sendNoteOffAfterOverlap (BlockContext& block, int channel, int note, int position)
{
    if (! pendingNoteOffs.push ({ channel, note, position + overlapSamples }))
        sendNoteOff (block, channel, note, position);
}

void PluginProcessor::sendDueNoteOffs (BlockContext& block)
{
    pendingNoteOffs.sendDue (block.numSamples, [&] (const PendingNoteOffs::Entry& e) { sendNoteOff (block, e.channel, e.note, e.position); });
}

void PluginProcessor::sendAllPendingNoteOffs (BlockContext& block)
{
    pendingNoteOffs.sendAll ([&] (const PendingNoteOffs::Entry& e) { sendNoteOff (block, e.channel, e.note, block.clamp (e.position)); });
}

void PluginProcessor::endPendingNoteOffsAt (BlockContext& block, int position)
{
    pendingNoteOffs.sendAll ([&] (const PendingNoteOffs::Entry& e) { sendNoteOff (block, e.channel, e.note, position); });
}

void PluginProcessor::stopSoundingNote (BlockContext& block, int position)
{
    if (soundingNote < 0)
        return;

    sendNoteOff (block, soundingChannel, soundingNote, position);
    soundingNote = soundingSource = -1;
}
