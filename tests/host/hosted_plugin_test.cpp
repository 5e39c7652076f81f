#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

using Sent = HostedPlugin::Sent;

namespace
{
enum class Format
{
    vst3,
    lv2
};

std::unique_ptr<juce::AudioPluginInstance> load ([[maybe_unused]] Format format, juce::PluginDescription* description = nullptr)
{
#if JUCE_PLUGINHOST_LV2
    if (format == Format::lv2)
        return HostedPlugin::loadLv2 (description);
#endif
    return HostedPlugin::loadVst3 (description);
}

std::string formatName (const testing::TestParamInfo<Format>& info)
{
    return info.param == Format::vst3 ? "VST3" : "LV2";
}

std::vector<std::string> notesOf (const std::vector<Sent>& sent)
{
    std::vector<std::string> result;

    for (const auto& s : sent)
        if (s.message.isNoteOnOrOff())
            result.push_back ((s.message.isNoteOn() ? "on " : "off ") + std::to_string (s.message.getNoteNumber()));

    return result;
}

juce::MidiMessage on (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) 100); }
juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }
juce::MidiMessage cc (int controller, int value) { return juce::MidiMessage::controllerEvent (1, controller, value); }

class HostedFormat : public testing::TestWithParam<Format>
{
};
} // namespace

TEST (HostedVst3, DescriptionAsAHostSeesIt)
{
    juce::PluginDescription description;
    const auto plugin = HostedPlugin::loadVst3 (&description);
    ASSERT_NE (plugin, nullptr) << "the VST3 bundle loads";

    EXPECT_EQ (description.name, "Zorbanel");
    EXPECT_EQ (description.manufacturerName, "Brindlecap");
    EXPECT_EQ (description.version, "1.0.3");
    EXPECT_EQ (description.category, "Instrument|Synth");
    EXPECT_EQ (description.pluginFormatName, "VST3");
}

TEST_P (HostedFormat, BusesAndMidi)
{
    const auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Zorbanel");
    EXPECT_TRUE (plugin->acceptsMidi());
    EXPECT_TRUE (plugin->producesMidi());
    ASSERT_EQ (plugin->getBusCount (false), 1);
    EXPECT_TRUE (plugin->getBus (false, 0)->isEnabled());
    EXPECT_EQ (plugin->getBus (false, 0)->getNumberOfChannels(), 2);

    if (GetParam() == Format::vst3)
    {
        ASSERT_EQ (plugin->getBusCount (true), 1);
        EXPECT_EQ (plugin->getBus (true, 0)->getName(), "Input");
        EXPECT_EQ (plugin->getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
        EXPECT_FALSE (plugin->getBus (true, 0)->isEnabled()) << "the stereo input is off by default";
    }
    else
    {
        plugin->enableAllBuses();
        EXPECT_EQ (plugin->getTotalNumInputChannels(), 0) << "the LV2 has no audio input";
    }
}

TEST_P (HostedFormat, ParametersWithStepsDefaultsAndTexts)
{
    const auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);
    const bool vst3 = GetParam() == Format::vst3;

    struct Expected
    {
        const char* name;
        float defaultValue;
        int steps; // the VST3 step count is one less
        // VST3 hosts show the plug-in's own texts; the framework's LV2 host shows the number (an
        // LV2 host that reads the scale points shows the words: tests/metadata checks them).
        const char* vst3Texts[3];
        const char* lv2Texts[3];
    };

    // Texts at 0, the default and 1.
    for (const auto& e : { Expected { "Transpose", 0.5f, 49, { "-24", "0", "+24" }, { "-24", "0", "24" } },
                           Expected { "Auto Walk Speed", 0.6f, 6, { "Whole", "8th", "32nd" }, { "0", "3", "5" } },
                           Expected { "Auto Walk Unit", 0.0f, 3, { "Straight", "Straight", "Triplet" }, { "0", "0", "2" } },
                           Expected { "Auto Walk", 0.0f, 2, { "Off", "Off", "On" }, { "0", "0", "1" } },
                           Expected { "Synth Lead Mode", 0.0f, 2, { "Off", "Off", "On" }, { "0", "0", "1" } },
                           Expected { "Mod Wheel to Velocity", 0.0f, 2, { "Off", "Off", "On" }, { "0", "0", "1" } } })
    {
        auto* parameter = HostedPlugin::findParameter (*plugin, e.name);
        ASSERT_NE (parameter, nullptr) << e.name;
        EXPECT_NEAR (parameter->getDefaultValue(), e.defaultValue, 1.0e-4f) << e.name;
        EXPECT_NEAR (parameter->getValue(), e.defaultValue, 1.0e-4f) << e.name;

        if (vst3)
        {
            EXPECT_TRUE (parameter->isDiscrete()) << e.name;
            EXPECT_EQ (parameter->getNumSteps(), e.steps) << e.name;
        }

        const auto& texts = vst3 ? e.vst3Texts : e.lv2Texts;
        EXPECT_EQ (parameter->getText (0.0f, 100), texts[0]) << e.name;
        EXPECT_EQ (parameter->getText (e.defaultValue, 100), texts[1]) << e.name;
        EXPECT_EQ (parameter->getText (1.0f, 100), texts[2]) << e.name;
    }
}

// Automation of each switch through the host: the engine follows in the block the value
// arrives, and the saved state holds it (restored into a fresh instance of the same format).
TEST_P (HostedFormat, SwitchesFollowHostAutomation)
{
    const auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    HostedPlugin::findParameter (*plugin, "Auto Walk")->setValueNotifyingHost (1.0f);
    HostedPlugin::findParameter (*plugin, "Synth Lead Mode")->setValueNotifyingHost (1.0f);
    HostedPlugin::findParameter (*plugin, "Mod Wheel to Velocity")->setValueNotifyingHost (1.0f);

    // Eighths free running at 120 bpm: ticks every 12 000 samples repeat the held note with the
    // mod wheel's velocity; lead mode keeps the note when the step key, not the last, is released.
    const auto out = HostedPlugin::play (*plugin, { { 1, 0, cc (1, 77) }, { 2, 0, on (60) }, { 3, 0, on (62) }, { 4, 0, off (62) } }, 60);
    int ticks = 0, tickVelocity = -1;

    for (const auto& s : out)
    {
        if (s.message.isNoteOn() && s.block > 4)
        {
            ++ticks;
            tickVelocity = s.message.getVelocity();
        }
    }

    EXPECT_GE (ticks, 2) << "the auto walk ticks";
    EXPECT_EQ (tickVelocity, 77) << "the mod wheel sets the tick velocity";

    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    const auto restored = load (GetParam());
    ASSERT_NE (restored, nullptr);
    restored->setStateInformation (saved.getData(), (int) saved.getSize());
    HostedPlugin::play (*restored, {}, 1); // an LV2 host learns values as the plug-in runs

    for (const auto* name : { "Auto Walk", "Synth Lead Mode", "Mod Wheel to Velocity" })
        EXPECT_EQ (HostedPlugin::findParameter (*restored, name)->getValue(), 1.0f) << name;
}

TEST_P (HostedFormat, AWalkPlayedIntoTheBinaryComesOutWalked)
{
    const auto plugin = load (GetParam());
    ASSERT_NE (plugin, nullptr);

    // Legato by default: each old note ends 96 samples after the new one starts.
    const auto out = HostedPlugin::play (*plugin,
                                         { { 1, 10, on (60) }, { 2, 10, on (64) }, { 3, 10, off (64) }, { 3, 200, on (62) } },
                                         5);
    EXPECT_EQ (notesOf (out), (std::vector<std::string> { "on 60", "on 64", "off 60", "off 64", "on 65" }));
}

// Controllers reach a VST3 plug-in as parameters; the wrapper must turn them back into MIDI.
TEST (HostedVst3, SustainPedalHoldsTheAnchor)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    HostedPlugin::applyVst3State (*plugin, "overlapNotes=\"0\" pedalHoldsAnchor=\"1\"");

    const auto out = HostedPlugin::play (*plugin, { { 1, 0, on (60) }, { 2, 0, cc (64, 127) }, { 3, 0, off (60) }, { 5, 0, cc (64, 0) } }, 7);
    const auto notes = notesOf (out);
    ASSERT_EQ (notes, (std::vector<std::string> { "on 60", "off 60" }));

    for (const auto& s : out)
        if (s.message.isNoteOff())
        {
            EXPECT_EQ (s.block, 5) << "the note ends with the pedal, not with the key";
        }
}

TEST (HostedVst3, ModWheelSetsTheAutoWalkVelocity)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    HostedPlugin::applyVst3State (*plugin, "overlapNotes=\"0\" autoWalkEnabled=\"1\" modWheelToVel=\"1\"");

    // Eighths free running at 120 bpm: a tick every 12000 samples, about 23.4 blocks.
    const auto out = HostedPlugin::play (*plugin, { { 1, 0, cc (1, 90) }, { 2, 0, on (60) } }, 40);

    int tickVelocity = -1;

    for (const auto& s : out)
        if (s.message.isNoteOn() && s.block > 2)
            tickVelocity = s.message.getVelocity();

    EXPECT_EQ (tickVelocity, 90);
}

// The LV2 is built for Linux only, and not by the sanitizer builds.
#if JUCE_PLUGINHOST_LV2
INSTANTIATE_TEST_SUITE_P (Formats, HostedFormat, testing::Values (Format::vst3, Format::lv2), formatName);
#else
INSTANTIATE_TEST_SUITE_P (Formats, HostedFormat, testing::Values (Format::vst3), formatName);
#endif
