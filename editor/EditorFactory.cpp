#include "editor/PluginEditor.h"
#include "editor/TerminationSignal.h"

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    return new PluginEditor (*this);
}

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new PluginProcessor();

    // The framework's app saves the plug-in's state only when its window is closed; ended by the
    // system it would lose the user's last changes.
    if (processor->wrapperType == juce::AudioProcessor::wrapperType_Standalone)
        quitAppCleanlyOnTerminationSignal();

    return processor;
}
