#pragma once

#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

/** Carries a learnt controller number from the audio thread to the message thread.

    The message is allocated once, with the processor, so posting from the audio thread does
    not allocate; destroying the poster cancels a post that has not arrived yet.
*/
class PluginProcessor::MidiLearnPoster final : private juce::AsyncUpdater
{
public:
    explicit MidiLearnPoster (PluginProcessor& processorToNotify) : processor (processorToNotify) {}
    ~MidiLearnPoster() override { cancelPendingUpdate(); }

    void post (int controllerNumber) noexcept
    {
        learntController = controllerNumber;
        triggerAsyncUpdate();
    }

private:
    void handleAsyncUpdate() override
    {
        const int controller = learntController;
        processor.midiLearnListeners.call ([controller] (MidiLearnListener& l) { l.midiLearnCompleted (controller); });
    }

    PluginProcessor& processor;
    std::atomic<int> learntController { -1 };
};
