/*
 * Builds block i of test MIDI: a low and a high note-on, note-offs for the previous block's notes,
 * and controllers 1, 7 and 64 that change with i.
 */
#include "ThreadTraffic.h"

juce::MidiBuffer snapAndWalkTraffic (int i)
{
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 30 + i % 12, (juce::uint8) 80), 0);
    // (i + 11) % 12 is (i - 1) mod 12, so for i = 0 this releases note 41, the low note that block
    // 11 pressed.
    midi.addEvent (juce::MidiMessage::noteOff (1, 30 + (i + 11) % 12), 10);
    midi.addEvent (juce::MidiMessage::noteOn (1, 60 + i % 7, (juce::uint8) 90), 20);
    midi.addEvent (juce::MidiMessage::noteOff (1, 60 + (i + 6) % 7), 30);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, i % 128), 40);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, i % 128), 50);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (i % 2) * 127), 60);
    return midi;
}
