/*
 * Loads the built plug-in through the framework's VST3 and LV2 hosting and runs it offline at 48
 * kHz in 512-sample blocks. Every loader goes through instantiate or create, which use the same
 * rate and block size that play prepares with. play hands MIDI in block by block and collects what
 * the plug-in leaves in the same MidiBuffer. applyVst3State wraps a state in the two XML layers
 * the VST3 host unpacks.
 */
#include "host/HostedPlugin.h"
#include "host/PluginLocations.h"

#if JUCE_PLUGINHOST_LV2
 #include "host/LoadedLibraries.h"

 #include <iostream>
#endif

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
    // Only the first description found is used; no descriptions gives null, and a failed creation
    // also gives null, with its error text dropped.
    format.findAllTypesForFile (types, fileOrIdentifier);

    if (types.isEmpty())
        return nullptr;

    if (descriptionOut != nullptr)
        *descriptionOut = *types[0];

    juce::String error;
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}
} // namespace

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadVst3 (juce::PluginDescription* descriptionOut)
{
    juce::VST3PluginFormat format;
    // The framework's hosting takes a Windows bundle by the module inside it.
   #if JUCE_WINDOWS
    const auto module = PluginLocations::vst3Bundle() + "/" ZORBANEL_VST3_BINARY_IN_BUNDLE;
   #else
    const auto module = PluginLocations::vst3Bundle();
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
    return create (format, description);
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::create (juce::AudioPluginFormat& format, const juce::PluginDescription& description)
{
    juce::String error;
    return format.createInstanceFromDescription (description, sampleRate, blockSize, error);
}

#if JUCE_PLUGINHOST_LV2
std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadLv2 (juce::PluginDescription* descriptionOut)
{
    // LV2 plug-ins are known by URI once their folder has been searched. The framework searches
    // the user's and the system's plug-in folders first, and an installed copy found there can
    // stand in for the one under test, so the binary the host really loaded is checked.
    const juce::File folder (PluginLocations::lv2Folder());
    auto plugin = instantiate (*lv2Format(), ZORBANEL_LV2_URI, descriptionOut);

    // The check comes after instantiation, since the binary is mapped only once the host has
    // loaded it; when another copy is found, the instance already made is discarded.
    if (const auto others = librariesLoadedOutside ("libZorbanel.so", folder); ! others.isEmpty())
    {
        std::cerr << "The LV2 host loaded a copy from outside " << folder.getFullPathName() << ": "
                  << others.joinIntoString (", ") << std::endl;
        return nullptr;
    }

    return plugin;
}

std::unique_ptr<juce::AudioPluginInstance> HostedPlugin::loadLv2At (const juce::String& folder, const juce::String& uri)
{
    juce::LV2PluginFormat format;
    // Searching the folder makes its plug-ins known to this format by URI before instantiate looks
    // the URI up.
    format.searchPathsForPlugins (juce::FileSearchPath (folder), false, false);
    return instantiate (format, uri, nullptr);
}

std::unique_ptr<juce::LV2PluginFormat> HostedPlugin::lv2Format()
{
    auto format = std::make_unique<juce::LV2PluginFormat>();
    format->searchPathsForPlugins (juce::FileSearchPath (PluginLocations::lv2Folder()), false, false);
    return format;
}
#endif

juce::AudioProcessorParameter* HostedPlugin::findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // Names are compared as returned for a 100-character limit, and the first parameter that
    // matches is returned.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;

    return nullptr;
}

void HostedPlugin::applyVst3State (juce::AudioPluginInstance& plugin, const juce::String& attributes)
{
    juce::MemoryBlock ours;
    // The attributes are pasted into one XML tag, so they must form well-formed attribute text
    // such as name="value" pairs.
    juce::AudioProcessor::copyXmlToBinary (*juce::XmlDocument::parse ("<ZorbanelState " + attributes + "/>"), ours);

    juce::XmlElement hostState ("VST3PluginState");
    // The plug-in's own binary state goes base64-encoded into an IComponent child, and the outer
    // element is packed again with copyXmlToBinary: the two layers setStateInformation unwraps.
    hostState.createNewChildElement ("IComponent")->addTextElement (ours.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

std::vector<HostedPlugin::Sent> HostedPlugin::play (juce::AudioPluginInstance& plugin, const std::vector<Sent>& input, int numBlocks,
                                                    float* loudestSample)
{
    plugin.prepareToPlay (sampleRate, blockSize);

    // At least two channels, so a plug-in that reports fewer outputs still gets a stereo buffer.
    juce::AudioBuffer<float> audio (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
    std::vector<Sent> output;
    float loudest = 0.0f;

    for (int block = 0; block < numBlocks; ++block)
    {
        juce::MidiBuffer midi;

        // Each block gets only the events tagged with its index, at sample offsets within that
        // block; events whose block is not below numBlocks are never sent.
        for (const auto& e : input)
            if (e.block == block)
                midi.addEvent (e.message, e.position);

        // Cleared every block, so the peak measured below is this block's own output rather than
        // what is left over from the previous one.
        audio.clear();

        {
            // The scope limits the RealtimeStretch object to the processBlock call alone, leaving
            // out the event sorting and measuring around it.
            const RealtimeStretch audioThread;
            plugin.processBlock (audio, midi);
        }

        // getMagnitude over all channels gives the block's peak absolute sample, kept as a running
        // maximum over every block.
        loudest = juce::jmax (loudest, audio.getMagnitude (0, blockSize));

        // After processBlock the MidiBuffer holds what the plug-in put out, so these are its sent
        // events, tagged with their block.
        for (const auto metadata : midi)
            output.push_back ({ block, metadata.samplePosition, metadata.getMessage() });
    }

    // Each play call is a whole prepare/release cycle, so the same instance can be played again.
    plugin.releaseResources();

    if (loudestSample != nullptr)
        *loudestSample = loudest;

    return output;
}
