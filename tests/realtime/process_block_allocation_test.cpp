#include "AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using H = ProcessorHarness;

namespace
{
/** Many blocks of busy input: walk keys, steps, snap chords, wheels, pedal, controllers and
    all-notes-off, on several channels. */
juce::MidiBuffer busyBlock (int blockIndex)
{
    juce::MidiBuffer midi;
    const int base = 48 + (blockIndex % 12);

    for (int i = 0; i < 8; ++i)
    {
        const int position = i * 60;
        const int channel = 1 + (i + blockIndex) % 3;

        if ((blockIndex + i) % 2 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (channel, base + i * 3, (juce::uint8) 90), position);
        else
            midi.addEvent (juce::MidiMessage::noteOff (channel, base + (i - 1) * 3), position);
    }

    midi.addEvent (juce::MidiMessage::noteOn (1, 30 + blockIndex % 5, (juce::uint8) 70), 100);
    midi.addEvent (juce::MidiMessage::noteOff (1, 30 + (blockIndex + 4) % 5), 110);
    midi.addEvent (juce::MidiMessage::pitchWheel (1, (blockIndex * 977) % 16384), 200);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, blockIndex % 128), 210);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (blockIndex % 4) * 40), 220);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 230);

    if (blockIndex % 50 == 49)
        midi.addEvent (juce::MidiMessage::allNotesOff (2), 300);

    return midi;
}

int allocationsWhileProcessing (H& h, int blocks)
{
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (64 * 1024); // as hosts size their buffers when preparing

    int total = 0;

    for (int b = 0; b < blocks; ++b)
    {
        const auto input = busyBlock (b);
        midi.clear();

        if (b % 100 == 7)
            h.processor.midiLearnArmed = true; // the next controller is learnt and posted
        midi.addEvents (input, 0, -1, 0);

        AllocationCounter counter;
        h.processor.processBlock (audio, midi);
        total += counter.count();
        h.playHead.advance (512, 48000.0);
    }

    return total;
}
} // namespace

TEST (ProcessBlockAllocations, NoneWithBusyMidi)
{
    H h;
    h.processor.pedalHoldsAnchor = true;
    h.processor.transposeMidiCC = 21;
    h.playHead.play (0.0, 120.0);
    EXPECT_EQ (allocationsWhileProcessing (h, 2000), 0);
}

TEST (ProcessBlockAllocations, NoneWithAutoWalkAndSixteenToneVoices)
{
    H h;
    h.processor.autoWalkEnabled = true;
    h.processor.synthEnabled = true;
    *h.processor.autoWalkSpeedParam = 5;
    *h.processor.autoWalkUnitParam = 2;
    h.playHead.play (0.0, 300.0);

    // Sixteen voices busy before counting starts, so voice stealing is exercised too.
    for (int note = 40; note < 56; ++note)
        h.processor.synth.noteOn (1, note, 0.5f);

    EXPECT_EQ (allocationsWhileProcessing (h, 2000), 0);
}

TEST (ProcessBlockAllocations, CounterSeesAllocations)
{
    AllocationCounter counter;
    // Called directly: a new-expression could be optimised away.
    ::operator delete (::operator new (16));
    EXPECT_EQ (counter.count(), 1) << "the trap itself works";
}
