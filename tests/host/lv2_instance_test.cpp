#include "host/Lv2Instance.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{
const std::string transpose = ZORBANEL_LV2_URI ":transpose";
const std::string speed = ZORBANEL_LV2_URI ":autoWalkSpeed";
const std::string unit = ZORBANEL_LV2_URI ":autoWalkUnit";
const std::string autoWalk = ZORBANEL_LV2_URI ":autoWalkEnabled";
const std::string leadMode = ZORBANEL_LV2_URI ":leadMode";
const std::string modWheelToVel = ZORBANEL_LV2_URI ":modWheelToVel";

using Values = std::map<std::string, float>;

/** The text the framework's LV2 wrapper stores for a plug-in state with these parameter values. */
std::string wrapperStateText (const Values& values)
{
    juce::XmlElement root ("ZorbanelState");
    root.setAttribute ("version", 8);
    auto* parameters = root.createNewChildElement ("Parameters");

    for (const auto& [uri, value] : values)
    {
        auto* param = parameters->createNewChildElement ("PARAM");
        param->setAttribute ("id", juce::String (uri).fromLastOccurrenceOf (":", false, false));
        param->setAttribute ("value", value);
    }

    // The switches' attributes, which a state always holds and which win over the tree.
    root.setAttribute ("autoWalkEnabled", values.at (autoWalk) > 0.5f ? "1" : "0");
    root.setAttribute ("releaseMode", values.at (leadMode) > 0.5f ? 0 : 1);
    root.setAttribute ("modWheelToVel", values.at (modWheelToVel) > 0.5f ? "1" : "0");

    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    return block.toBase64Encoding().toStdString();
}

float peak (const std::vector<float>& samples)
{
    float result = 0.0f;

    for (const auto s : samples)
        result = std::max (result, std::abs (s));

    return result;
}
} // namespace

// Hosts may leave every optional port unconnected (latency, free-wheeling, enabled); the
// plug-in must run with only its audio outputs and atom ports.
TEST (Lv2Instance, WalksAndSoundsWithOnlyTheRequiredPortsConnected)
{
    Lv2Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    plugin.connectRequiredPorts();

    plugin.run ({ { 10, { 0x90, 60, 100 } } });
    EXPECT_EQ (plugin.midiSent(), (std::vector<std::vector<uint8_t>> { { 0x90, 60, 100 } }));

    plugin.run();
    EXPECT_GT (peak (plugin.audioOut (0)), 0.1f) << "the test tone sounds on the left output";
    EXPECT_GT (peak (plugin.audioOut (1)), 0.1f) << "and on the right";
}

// LV2 hosts learn parameter values only from the plug-in's patch:Set messages.
TEST (Lv2Instance, ANewInstanceTellsTheHostEveryParameterValue)
{
    Lv2Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    plugin.connectRequiredPorts();

    plugin.run();
    EXPECT_EQ (plugin.parameterValuesSent(), (Values { { transpose, 0.0f }, { speed, 3.0f }, { unit, 0.0f }, { autoWalk, 0.0f },
                                                       { leadMode, 0.0f }, { modWheelToVel, 0.0f } }));

    plugin.run();
    EXPECT_TRUE (plugin.parameterValuesSent().empty()) << "told once, not every block";
}

TEST (Lv2Instance, ARestoredStateTellsTheHostEveryParameterValue)
{
    // Restored values that differ from the current ones, and ones that do not.
    for (const auto& restored :
         { Values { { transpose, 5.0f }, { speed, 3.0f }, { unit, 2.0f }, { autoWalk, 1.0f }, { leadMode, 0.0f }, { modWheelToVel, 1.0f } },
           Values { { transpose, 0.0f }, { speed, 3.0f }, { unit, 0.0f }, { autoWalk, 0.0f }, { leadMode, 0.0f }, { modWheelToVel, 0.0f } },
           Values { { transpose, -24.0f }, { speed, 0.0f }, { unit, 1.0f }, { autoWalk, 0.0f }, { leadMode, 1.0f }, { modWheelToVel, 0.0f } } })
    {
        Lv2Instance plugin;
        ASSERT_TRUE (plugin.isValid());
        plugin.connectRequiredPorts();
        plugin.run();

        ASSERT_TRUE (plugin.restoreState (wrapperStateText (restored)));
        plugin.run();
        EXPECT_EQ (plugin.parameterValuesSent(), restored) << "transpose " << restored.at (transpose);
    }
}

// A controller learnt for the transpose moves it in the plug-in; the host learns the new value
// only from the plug-in's patch:Set messages. The audio thread leaves telling the parameter's
// listeners to the plug-in's message thread, which polls every 50 ms, so the report comes in a
// block after that poll.
TEST (Lv2Instance, ALearntControllerTellsTheHostTheTransposeItSets)
{
    constexpr int learntController = 7;
    constexpr int blocksToReport = 200; // 10 ms apart: well beyond a few polls

    Lv2Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    plugin.connectRequiredPorts();
    plugin.run();

    juce::XmlElement root ("ZorbanelState");
    root.setAttribute ("version", 8);
    root.setAttribute ("transposeMidiCC", learntController);
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (root, block);
    ASSERT_TRUE (plugin.restoreState (block.toBase64Encoding().toStdString()));
    plugin.run();

    // Controller value 100: 100 × 48 / 127 − 24 semitones.
    plugin.run ({ { 0, { 0xb0, (uint8_t) learntController, 100 } } });
    auto sent = plugin.parameterValuesSent();

    for (int i = 0; i < blocksToReport && sent.count (transpose) == 0; ++i)
    {
        juce::Thread::sleep (10);
        plugin.run();

        for (const auto& [uri, value] : plugin.parameterValuesSent())
            sent[uri] = value;
    }

    ASSERT_EQ (sent.count (transpose), 1u) << "the host is told the transpose";
    EXPECT_EQ (sent.at (transpose), 13.0f);
}
