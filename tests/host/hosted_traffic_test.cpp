// The built plug-ins, and a pass-through plug-in of the same framework beside them, under
// everything a host sends, each call marked as the audio thread's. In the real-time sanitizer
// stage an allocation, lock or system call inside a call stops the run, unless
// tests/sanitizers/rtsan.supp lists it as the framework wrapper's own; the pass-through plug-in
// shows which those are.

#include "host/HostedPlugin.h"
#include "realtime/RealtimeStretch.h"
#include "support/HostTraffic.h"
#include "support/TestPlayHead.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
constexpr int blocksPerSession = 400;
constexpr juce::int64 seed = 14122026;

struct Hosted
{
    const char* name;
    std::unique_ptr<juce::AudioPluginInstance> (*load)();
};

const Hosted hostedPlugins[] {
    { "ZorbanelVst3", [] { return HostedPlugin::loadVst3(); } },
   #if JUCE_PLUGINHOST_LV2
    { "ZorbanelLv2", [] { return HostedPlugin::loadLv2(); } },
   #endif
    // The framework's floor, where the build has it (see tests/host/CMakeLists.txt).
   #ifdef ZORBANEL_PASS_THROUGH_VST3_BUNDLE
    { "PassThroughVst3", [] { return HostedPlugin::loadVst3At (ZORBANEL_PASS_THROUGH_VST3_BUNDLE); } },
   #endif
   #ifdef ZORBANEL_PASS_THROUGH_LV2_FOLDER
    { "PassThroughLv2", [] { return HostedPlugin::loadLv2At (ZORBANEL_PASS_THROUGH_LV2_FOLDER, ZORBANEL_PASS_THROUGH_LV2_URI); } },
   #endif
};

void PrintTo (const Hosted& hosted, std::ostream* os)
{
    *os << hosted.name;
}

class HostedTraffic : public testing::TestWithParam<Hosted>
{
};
} // namespace

TEST_P (HostedTraffic, EveryCallAsTheAudioThreadMakesIt)
{
    const auto plugin = GetParam().load();
    ASSERT_NE (plugin, nullptr);

    TestPlayHead playHead;
    plugin->setPlayHead (&playHead);
    const auto& parameters = plugin->getParameters();
    juce::AudioBuffer<float> storage (juce::jmax (2, plugin->getTotalNumOutputChannels()), 8192);

    for (const auto& session : HostTraffic::sessions())
    {
        HostTraffic traffic (session, parameters.size(), seed + (juce::int64) session.sampleRate + session.maxBlockSize);
        HostTraffic::Block block;
        block.midi.ensureSize (HostTraffic::hostMidiBufferBytes);
        plugin->prepareToPlay (session.sampleRate, session.maxBlockSize);

        for (int b = 0; b < blocksPerSession; ++b)
        {
            traffic.next (block);
            playHead.position = block.position;

            // The host's automation lanes write here; the hosting passes the values on in the call.
            for (const auto& [index, value] : block.automation)
                parameters[index]->setValue (value);

            juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), storage.getNumChannels(), block.numSamples);
            audio.clear();

            {
                const RealtimeStretch audioThread;

                if (block.bypassed)
                    plugin->processBlockBypassed (audio, block.midi);
                else
                    plugin->processBlock (audio, block.midi);
            }

            for (int channel = 0; channel < audio.getNumChannels(); ++channel)
                for (int i = 0; i < block.numSamples; ++i)
                    ASSERT_TRUE (std::isfinite (audio.getSample (channel, i))) << session.sampleRate << " Hz, block " << b;
        }

        plugin->releaseResources();
    }
}

INSTANTIATE_TEST_SUITE_P (Plugins, HostedTraffic, testing::ValuesIn (hostedPlugins),
                          [] (const testing::TestParamInfo<Hosted>& plugin) { return std::string (plugin.param.name); });
