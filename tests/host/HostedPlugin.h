#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/** The built plug-in, loaded from its binary the way a host loads it. */
struct HostedPlugin
{
    static std::unique_ptr<juce::AudioPluginInstance> loadVst3 (juce::PluginDescription* descriptionOut = nullptr);
   #if JUCE_PLUGINHOST_LV2
    /** Null, and says why, when the host loaded a copy of the binary other than the one under test. */
    static std::unique_ptr<juce::AudioPluginInstance> loadLv2 (juce::PluginDescription* descriptionOut = nullptr);

    /** The framework's LV2 hosting, having searched the folder of the LV2 under test. */
    static std::unique_ptr<juce::LV2PluginFormat> lv2Format();
   #endif

    /** Another plug-in built by the tests, from its bundle or its folder. */
    static std::unique_ptr<juce::AudioPluginInstance> loadVst3At (const juce::String& bundle);
   #if JUCE_PLUGINHOST_LV2
    static std::unique_ptr<juce::AudioPluginInstance> loadLv2At (const juce::String& folder, const juce::String& uri);
   #endif

    /** Another instance of a VST3 already loaded once, without searching the bundle again. */
    static std::unique_ptr<juce::AudioPluginInstance> createVst3 (const juce::PluginDescription&);

    /** Another instance of a plug-in already loaded once, by the format that found it. */
    static std::unique_ptr<juce::AudioPluginInstance> create (juce::AudioPluginFormat&, const juce::PluginDescription&);

    /** The parameter with the given display name, or null. */
    static juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance&, const juce::String& name);

    /** Puts a hosted VST3 into the state the given "ZorbanelState" attributes describe, wrapped
        the way the framework's VST3 host stores a plug-in's component state. */
    static void applyVst3State (juce::AudioPluginInstance&, const juce::String& attributes);

    struct Sent
    {
        int block, position;
        juce::MidiMessage message;
    };

    /** Runs blocks of 512 samples at 48 kHz; events are (block, position, message). Gives the
        loudest output sample too, when asked. */
    static std::vector<Sent> play (juce::AudioPluginInstance&, const std::vector<Sent>& input, int numBlocks,
                                   float* loudestSample = nullptr);
};
