#pragma once

#include "processor/PluginProcessor.h"

#include <juce_events/juce_events.h>

/** Carries a learnt controller number, and the transpose its controller set, from the audio
    thread to the message thread.

    The audio thread only stores atomics; a timer on the message thread looks for them. A
    posted message would not do: posting takes the message queue's lock, and the queue may
    allocate on Linux. Destroying the poster drops a controller that has not been delivered.
*/
class PluginProcessor::MidiLearnPoster final : private juce::Timer
{
public:
    explicit MidiLearnPoster (PluginProcessor& processorToNotify) : processor (processorToNotify)
    {
        constexpr int pollMilliseconds = 50;
        startTimer (pollMilliseconds);
    }

    ~MidiLearnPoster() override { stopTimer(); }

    /** Audio thread: wait-free. */
    void post (int controllerNumber) noexcept
    {
        learntController.store (controllerNumber);
        pending.store (true);
    }

    /** Audio thread: wait-free. The transpose parameter holds a value its listeners were not told. */
    void announceTranspose() noexcept { transposeChanged.store (true); }

    /** Off the audio thread: tells the transpose parameter's listeners (the host and the
        parameter tree among them) of a value a learnt controller set, if they have not heard it. */
    void deliverTranspose()
    {
        if (auto* transpose = processor.transposeParam; transposeChanged.exchange (false) && transpose != nullptr)
            transpose->sendValueChangedMessageToListeners (transpose->convertTo0to1 ((float) transpose->get()));
    }

    /** Message thread: tells the listeners of a controller waiting, if any, and of a learnt
        transpose. */
    void deliver()
    {
        deliverTranspose();

        if (! pending.exchange (false))
            return;

        const int controller = learntController.load();
        processor.midiLearnListeners.call ([controller] (MidiLearnListener& l) { l.midiLearnCompleted (controller); });
    }

private:
    void timerCallback() override { deliver(); }

    PluginProcessor& processor;
    std::atomic<int> learntController { -1 };
    std::atomic<bool> pending { false };
    std::atomic<bool> transposeChanged { false };
};
