#include "host/HostedPlugin.h"

#include "realtime/RealtimeStretch.h"

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

std::unique_ptr<juce::AudioPluginInstance> instantiate (juce::AudioPluginFormat& format,
                                                        const juce::String& fileOrIdentifier,
                                                        juce::PluginDescription* descriptionOut)
{
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, fileOrIdentifier);

    if (types.isEmpty())
        return nullptr;

    if (descriptionOut != nullptr)
        *descriptionOut = *types[0];

    juce::String error;
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

#if JUCE_PLUGINHOST_LV2
std::unique_ptr<juce::AudioPluginInstance> loadLv2In (const juce::String& folder, const juce::String& uri,
                                                      juce::PluginDescription* descriptionOut)
{
    juce::LV2PluginFormat format;
    // LV2 plug-ins are known by URI once their folder has been searched.
    format.searchPathsForPlugins (juce::FileSearchPath (folder), false, false);
    return instantiate (format, uri, descriptionOut);
}
#endif

/** The binary this build made, unless the environment names another copy of it: the package's
    tests point these same tests at the plug-ins extracted from the package. */
juce::String pluginLocation (const char* variable, const char* built)
{
    return juce::SystemStats::getEnvironmentVariable (variable, built);
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadVst3 (juce::PluginDescription* descriptionOut)
{
    juce::VST3PluginFormat format;
    // The framework's hosting takes a Windows bundle by the module inside it.
   #if JUCE_WINDOWS
    const auto module = pluginLocation ("ZORBANEL_VST3_BUNDLE", ZORBANEL_VST3_BUNDLE) + "/" ZORBANEL_VST3_BINARY_IN_BUNDLE;
   #else
    const auto module = pluginLocation ("ZORBANEL_VST3_BUNDLE", ZORBANEL_VST3_BUNDLE);
   #endif
    return instantiate (format, module, descriptionOut);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadVst3At (const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    return instantiate (format, bundle, nullptr);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::createVst3 (const juce::PluginDescription& description)
{
    juce::VST3PluginFormat format;
    juce::String error;
    return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
}

#if JUCE_PLUGINHOST_LV2
std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadLv2 (juce::PluginDescription* descriptionOut)
{
    return loadLv2In (pluginLocation ("ZORBANEL_LV2_FOLDER", ZORBANEL_LV2_FOLDER), ZORBANEL_LV2_URI, descriptionOut);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadLv2At (const juce::String& folder, const juce::String& uri)
{
    return loadLv2In (folder, uri, nullptr);
}
#endif

juce::AudioProcessorParameter* HostedPlugin::findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

void HostedPlugin::applyVst3State (juce::AudioPluginInstance& plugin, const juce::String& attributes)
{
    juce::MemoryBlock ours;
    juce::AudioProcessor::copyXmlToBinary (*juce::XmlDocument::parse ("<ZorbanelState " + attributes + "/>"), ours);

    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (ours.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

std::vector<HostedPlugin::Sent> HostedPlugin::play (juce::AudioPluginInstance& plugin, const std::vector<Sent>& input, int numBlocks,
                                                    float* loudestSample)
{
    plugin.prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
    std::vector<Sent> output;
    float loudest = 0.0f;

    for (int block = 0; block < numBlocks; ++block)
    {
        juce::MidiBuffer midi;

        for (const auto& e : input)
            if (e.block == block)
                midi.addEvent (e.message, e.position);

        audio.clear();

        {
            const RealtimeStretch audioThread;
            plugin.processBlock (audio, midi);
        }

        loudest = juce::jmax (loudest, audio.getMagnitude (0, blockSize));

        for (const auto metadata : midi)
            output.push_back ({ block, metadata.samplePosition, metadata.getMessage() });
    }

    plugin.releaseResources();

    if (loudestSample != nullptr)
        *loudestSample = loudest;

    return output;
}
