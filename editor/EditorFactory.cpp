#include "processor/PluginProcessor.h"

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // Until the layout-driven editor lands, hosts get the framework's generic parameter view.
    return new juce::GenericAudioProcessorEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
