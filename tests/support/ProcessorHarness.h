#pragma once

#include "processor/PluginProcessor.h"
#include "support/NoteLedger.h"
#include "support/TestPlayHead.h"

#include <string>
#include <vector>

/** One event the processor sent, in a form that reads well in test tables: "on 64", "off 60 ch2",
    "cc 123 0", "bend 8192", "at 60 50" … */
struct OutEvent
{
    int block = 0;
    int position = 0;
    std::string text;

    bool operator== (const OutEvent&) const = default;
};

std::ostream& operator<< (std::ostream&, const OutEvent&);
std::string describe (const juce::MidiMessage&);

/** A prepared processor with a play head, fed block by block. */
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512);

    /** Events to send in the next block, at their sample positions. */
    struct In
    {
        int position;
        juce::MidiMessage message;
    };

    /** Runs one block and returns what came out. */
    std::vector<OutEvent> run (const std::vector<In>& events = {});

    /** Runs one block through the bypassed path. */
    std::vector<OutEvent> runBypassed (const std::vector<In>& events = {});

    /** Runs blocks until the given number have passed, collecting everything. */
    std::vector<OutEvent> runBlocks (int count);

    static juce::MidiMessage on (int note, int velocity = 100, int channel = 1);
    static juce::MidiMessage off (int note, int channel = 1);
    static juce::MidiMessage cc (int controller, int value, int channel = 1);

    PluginProcessor processor;
    TestPlayHead playHead;
    NoteLedger ledger; ///< every note the processor sent, for balance checks
    juce::AudioBuffer<float> audio;
    double sampleRate;
    int blockSize;
    int blocksRun = 0;
    bool advanceTransport = true;

private:
    std::vector<OutEvent> process (const std::vector<In>& events, bool bypassed);

    /** Kept from block to block, as every one of the framework's wrappers keeps its own. */
    juce::MidiBuffer midi;
};

/** Only the texts of the events, for sequence checks where positions do not matter. */
std::vector<std::string> texts (const std::vector<OutEvent>& events);
