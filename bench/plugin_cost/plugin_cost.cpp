// Hosts a VST3 through the framework's hosting and runs blocks of a scenario; run under
// callgrind with --collect-atstart=no, it counts the instructions of the measured blocks'
// processBlock calls alone.
//
//   plugin_cost BUNDLE SCENARIO BLOCKS
//
// Scenarios, at 48 kHz in blocks of 128 samples:
//   walk        an anchor held, and 8 step-key presses and releases in every block
//   busyTone    the test tone on, a step every 30 samples: each walked note ends with the next,
//               and its 0.1 s release keeps all 16 voices busy

#include <juce_audio_processors/juce_audio_processors.h>

#include <valgrind/callgrind.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 128;

std::unique_ptr<juce::AudioPluginInstance> load (const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle);

    if (types.isEmpty())
        return nullptr;

    juce::String error;
    return format.createInstanceFromDescription (*types[0], sampleRate, blockSize, error);
}

/** Puts a hosted Zorbanel into a state given as attributes of its saved document, the way the
    framework's VST3 host wraps a component's state. Other plug-ins ignore it. */
void applyState (juce::AudioPluginInstance& plugin, const juce::String& attributes)
{
    juce::MemoryBlock ours;
    juce::AudioProcessor::copyXmlToBinary (*juce::XmlDocument::parse ("<ZorbanelState " + attributes + "/>"), ours);

    juce::XmlElement hostState ("VST3PluginState");
    hostState.createNewChildElement ("IComponent")->addTextElement (ours.toBase64Encoding());

    juce::MemoryBlock wrapped;
    juce::AudioProcessor::copyXmlToBinary (hostState, wrapped);
    plugin.setStateInformation (wrapped.getData(), (int) wrapped.getSize());
}

/** The input of every block of a scenario, counted in samples from its start. */
class Scenario
{
public:
    explicit Scenario (bool busyTone) : busy (busyTone) {}

    void fill (juce::MidiBuffer& midi, long blockStart) const
    {
        midi.clear();

        if (blockStart == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);

        if (busy)
        {
            // A step every 30 samples, alternating two keys so each press walks on.
            constexpr long stepSamples = 30;

            for (long t = (blockStart + stepSamples - 1) / stepSamples * stepSamples; t < blockStart + blockSize; t += stepSamples)
            {
                const int step = (int) (t / stepSamples);
                const int key = step % 2 == 0 ? 62 : 64;
                const int position = (int) (t - blockStart);
                midi.addEvent (juce::MidiMessage::noteOff (1, key == 62 ? 64 : 62), position);
                midi.addEvent (juce::MidiMessage::noteOn (1, key, (juce::uint8) 90), position);
            }

            return;
        }

        for (int i = 0; i < 8; ++i)
        {
            const int key = 62 + (i / 2) * 2;
            midi.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOn (1, key, (juce::uint8) 90) : juce::MidiMessage::noteOff (1, key),
                           i * blockSize / 8);
        }
    }

private:
    bool busy;
};

/** Runs blocks; when measured, callgrind counts processBlock alone, not the host filling the
    block's MIDI. */
void runBlocks (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>& audio, juce::MidiBuffer& midi,
                const Scenario& scenario, long& clock, int blocks, bool measured)
{
    for (int b = 0; b < blocks; ++b)
    {
        scenario.fill (midi, clock);

        if (measured)
            CALLGRIND_TOGGLE_COLLECT;

        plugin.processBlock (audio, midi);

        if (measured)
            CALLGRIND_TOGGLE_COLLECT;

        clock += blockSize;
    }
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: plugin_cost BUNDLE walk|busyTone BLOCKS\n";
        return 2;
    }

    juce::ScopedJuceInitialiser_GUI juce;
    const auto plugin = load (argv[1]);

    if (plugin == nullptr)
    {
        std::cerr << "cannot load " << argv[1] << "\n";
        return 1;
    }

    const bool busyTone = juce::String (argv[2]) == "busyTone";
    applyState (*plugin, busyTone ? "synthEnabled=\"1\"" : "synthEnabled=\"0\"");
    plugin->prepareToPlay (sampleRate, blockSize);

    juce::AudioBuffer<float> audio (juce::jmax (2, plugin->getTotalNumOutputChannels()), blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (16 * 1024);
    const Scenario scenario (busyTone);
    long clock = 0;

    // Two seconds first, so the voices are busy and every buffer has its size.
    runBlocks (*plugin, audio, midi, scenario, clock, (int) (2.0 * sampleRate / blockSize), false);
    runBlocks (*plugin, audio, midi, scenario, clock, std::atoi (argv[3]), true);

    plugin->releaseResources();
    return 0;
}
