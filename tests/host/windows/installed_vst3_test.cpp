// Run only after the Windows installer has run (tests/installer): a host that searches where
// Windows hosts search finds the installed plug-in there, and it walks.

#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

TEST (InstalledVst3, AHostFindsItWhereWindowsHostsLook)
{
    juce::VST3PluginFormat format;
    const auto locations = format.getDefaultLocationsToSearch();
    // The search is recursive and excludes plug-ins that need asynchronous instantiation; it
    // returns a list of file paths.
    const auto found = format.searchPathsForPlugins (locations, true, false);
    // The leading backslash makes the match cover the whole bundle name, so a bundle whose name
    // merely ends in Zorbanel.vst3 doesn't match.
    const auto* bundle = std::find_if (found.begin(), found.end(),
                                       [] (const juce::String& path) { return path.endsWithIgnoreCase ("\\Zorbanel.vst3"); });
    ASSERT_NE (bundle, found.end()) << "searched " << locations.toString();
    EXPECT_TRUE (bundle->equalsIgnoreCase ("C:\\Program Files\\Common Files\\VST3\\Zorbanel.vst3")) << *bundle;

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, *bundle);
    // A bundle holding one instrument yields exactly one description; any other count stops the
    // test before the manufacturer is read.
    ASSERT_EQ (types.size(), 1);
    EXPECT_EQ (types[0]->manufacturerName, "Brindlecap");

    juce::String error;
    const auto plugin = format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
    ASSERT_NE (plugin, nullptr) << error;

    const auto on = [] (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) 100); };
    int noteOns = 0;

    // Only note-ons among the messages play returns are counted, so note-offs and controllers
    // don't change the total.
    for (const auto& sent : HostedPlugin::play (*plugin, { { 0, 0, on (60) }, { 1, 0, on (64) } }, 3))
        noteOns += sent.message.isNoteOn() ? 1 : 0;

    EXPECT_EQ (noteOns, 2) << "the anchor and one step";
}
