// The Windows VST3 as a Windows host meets it, run under Wine: its processing never allocates at
// any buffer size a host may choose, and its settings file lives in the public documents folder.

#include "host/HostedPlugin.h"
#include "host/windows/ModuleAllocations.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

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

/** The machine's public documents folder, as the shell names it. */
juce::File publicDocuments()
{
    PWSTR path = nullptr;

    if (SHGetKnownFolderPath (FOLDERID_PublicDocuments, 0, nullptr, &path) != S_OK)
        return {};

    const juce::File folder { juce::String (path) };
    CoTaskMemFree (path);
    return folder;
}
} // namespace

TEST (HostedVst3OnWindows, ProcessingNeverAllocatesAtAnyHostBufferSize)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (ModuleAllocations::watchModule (moduleName)) << "the module and its allocator imports are found";

    {
        // The counter sees the module's own allocations: saving a state builds a document.
        ModuleAllocations counter;
        juce::MemoryBlock state;
        plugin->getStateInformation (state);
        ASSERT_GT (counter.count(), 0) << "the counter sees what the module allocates";
    }

    // The auto walk ticks eighths and the test tone sounds every walked note.
    HostedPlugin::applyVst3State (*plugin, "autoWalkEnabled=\"1\" synthEnabled=\"1\" pedalHoldsAnchor=\"1\" modWheelToVel=\"1\"");

    for (const int blockSize : { 1, 16, 64, 128, 441, 512, 1024, 2048, 4096 })
    {
        plugin->prepareToPlay (sampleRate, blockSize);
        juce::AudioBuffer<float> audio (2, blockSize);
        int allocations = 0;

        for (int block = 0; block < 200; ++block)
        {
            auto midi = busyBlock (block, blockSize);
            audio.clear();
            ModuleAllocations counter;
            plugin->processBlock (audio, midi);
            allocations += counter.count();
        }

        plugin->releaseResources();
        EXPECT_EQ (allocations, 0) << "blocks of " << blockSize << " samples";
    }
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
