// The floor the plug-in's cost is measured against: a MIDI effect made with the same framework
// that leaves its MIDI as it came and its audio silent. Its editor is a window painted once,
// the floor of what any open editor costs the framework.

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
class BlankEditor final : public juce::AudioProcessorEditor
{
public:
    explicit BlankEditor (juce::AudioProcessor& p) : AudioProcessorEditor (p) { setSize (800, 414); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::darkgrey); }
};

class PassThroughProcessor final : public juce::AudioProcessor
{
public:
    PassThroughProcessor()
        : AudioProcessor (BusesProperties()
                              .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                              .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
    {
    }

    void prepareToPlay (double, int) override {}
    void releaseResources() override {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&) override
    {
        buffer.clear();
    }

    using AudioProcessor::processBlock;

    juce::AudioProcessorEditor* createEditor() override { return new BlankEditor (*this); }
    bool hasEditor() const override { return true; }
    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}
    void getStateInformation (juce::MemoryBlock&) override {}
    void setStateInformation (const void*, int) override {}
};
} // namespace

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PassThroughProcessor();
}
