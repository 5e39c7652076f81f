// The Windows VST3 as a Windows host meets it, run under Wine: its processing never allocates at
// any buffer size a host may choose, and its settings file lives in the public documents folder.

#include "host/HostedPlugin.h"
#include "host/windows/ModuleAllocations.h"
#include "support/PublicDocuments.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr const wchar_t* moduleName = L"Zorbanel.vst3";

/** Busy MIDI for one block: walk keys, a snap chord, the pedal, wheels and controllers, spread
    over the block, different from block to block. */
juce::MidiBuffer busyBlock (int block, int numSamples)
{
    juce::MidiBuffer midi;
    const auto at = [&] (int eighth) { return numSamples * eighth / 8; };
    const int walkKey = 60 + (block * 5) % 24;

    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), at (0));
    midi.addEvent (juce::MidiMessage::noteOn (1, walkKey, (juce::uint8) 90), at (1));
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, block % 2 == 0 ? 127 : 0), at (2));
    midi.addEvent (juce::MidiMessage::noteOff (1, walkKey), at (3));

    if (block % 7 == 0)
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, 36, (juce::uint8) 80), at (4));
        midi.addEvent (juce::MidiMessage::noteOn (1, 40, (juce::uint8) 80), at (4));
        midi.addEvent (juce::MidiMessage::noteOff (1, 36), at (5));
        midi.addEvent (juce::MidiMessage::noteOff (1, 40), at (5));
    }

    midi.addEvent (juce::MidiMessage::pitchWheel (1, (block * 997) % 16384), at (6));
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, block % 128), at (6));
    midi.addEvent (juce::MidiMessage::noteOff (1, 60), at (7));
    return midi;
}
} // namespace

TEST (HostedVst3OnWindows, ProcessingNeverAllocatesAtAnyHostBufferSize)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    // The processor's audio-thread calls, and a call known to allocate, which shows the counter
    // tells the processor's allocations from the framework wrapper's around it.
    ASSERT_TRUE (ModuleAllocations::watchModule (moduleName, { "15PluginProcessor12processBlockE",
                                                               "15PluginProcessor20processBlockBypassedE",
                                                               "15PluginProcessor19getStateInformationE" }))
        << "the module, its allocator imports and the processor's functions are found";

    {
        ModuleAllocations counter;
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        ASSERT_GT (counter.countInside(), 0) << "the counter sees what the processor allocates";
    }

    // The auto walk ticks eighths and the test tone sounds every walked note.
    HostedPlugin::applyVst3State (*plugin, "autoWalkEnabled=\"1\" synthEnabled=\"1\" pedalHoldsAnchor=\"1\" modWheelToVel=\"1\"");
    int wrapperAllocationsPerBlock = -1;

    for (const int blockSize : { 1, 16, 64, 128, 441, 512, 1024, 2048, 4096 })
    {
        plugin->prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> audio (2, blockSize);
        int inside = 0;
        constexpr int numBlocks = 200;

        for (int block = 0; block < numBlocks; ++block)
        {
            auto midi = busyBlock (block, blockSize);
            audio.clear();
            ModuleAllocations counter;
            plugin->processBlock (audio, midi);
            inside += counter.countInside();
            wrapperAllocationsPerBlock = counter.count() - counter.countInside();
        }

        plugin->releaseResources();
        EXPECT_EQ (inside, 0) << "blocks of " << blockSize << " samples";
    }

    // Not ours to fix: the framework's VST3 wrapper copies its bus mappings on every block.
    std::cout << "the framework's VST3 wrapper allocates " << wrapperAllocationsPerBlock << " times a block around the processor\n";
}

TEST (HostedVst3OnWindows, KeepsItsSettingsFileInThePublicDocumentsFolder)
{
    const auto documents = publicDocuments();
    ASSERT_NE (documents, juce::File()) << "the shell knows the public documents folder";
    const auto settings = documents.getChildFile ("Brindlecap\\Zorbanel\\settings.xml");
    settings.deleteFile();

    // An instance writes the machine's settings as it goes.
    HostedPlugin::loadVst3().reset();

    ASSERT_TRUE (settings.existsAsFile()) << settings.getFullPathName();
    const auto document = juce::parseXML (settings);
    ASSERT_NE (document, nullptr);
    EXPECT_EQ (document->getTagName(), "ZorbanelSettings");
    EXPECT_NE (document->getChildByName ("WindowSize"), nullptr);
    EXPECT_NE (document->getChildByName ("Synth"), nullptr);
}
