/*
 * Drives the processor from the audio thread with the shared MIDI traffic while the message thread
 * adds and removes listeners, reads the held notes and the anchor, round-trips the state and
 * writes settings. GuardedListener marks itself removed only after remove has returned. Any
 * keyStatesChanged it counts after that is a call that outlived its removal.
 */
#include "ThreadTraffic.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

using H = ProcessorHarness;

namespace
{
/** A listener that notices any call arriving after its removal returned. */
struct GuardedListener : PluginProcessor::KeyStateListener
{
    void keyStatesChanged() override
    {
        if (removed)
            ++callsAfterRemoval;
    }

    std::atomic<bool> removed { false };
    std::atomic<int> callsAfterRemoval { 0 };
};
} // namespace

TEST (ProcessorThreads, AudioAndMessageThreadsShareTheProcessorSafely)
{
    H h;
    h.processor.pedalHoldsAnchor = true;
    h.processor.autoWalkEnabled = true;
    // The traffic sends controller 7 in every block, so it matches this setting on each pass.
    h.processor.transposeMidiCC = 7;
    std::atomic<bool> running { true };
    constexpr int blocks = 20000;

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 128);

        for (int i = 0; i < blocks; ++i)
        {
            auto midi = snapAndWalkTraffic (i);
            h.processor.processBlock (buffer, midi);
        }

        running = false;
    });

    int listenersChecked = 0, statesRoundTripped = 0;

    while (running)
    {
        {
            GuardedListener listener;
            h.processor.keyStateListeners.add (&listener);
            EXPECT_LE (h.processor.getPressedNotes().size(), 256);
            EXPECT_GE (h.processor.anchorKey.load(), -1);
            h.processor.keyStateListeners.remove (&listener);
            listener.removed = true;
            std::this_thread::yield();
            // The listener is destroyed at the end of this scope, so a late call would reach a
            // dead object. The yield gives a call already under way the chance to land and be
            // counted first.
            EXPECT_EQ (listener.callsAfterRemoval, 0);
            ++listenersChecked;
        }

        juce::MemoryBlock state;
        h.processor.getStateInformation (state);
        h.processor.setStateInformation (state.getData(), (int) state.getSize());
        h.processor.midiLearnArmed = (statesRoundTripped % 7) == 0;
        // The range start moves between 40 and 49 while the audio thread reads it to sort walk
        // keys from snap keys.
        h.processor.keySnapRange = KeyRange { 40 + statesRoundTripped % 10, 95 };
        h.processor.modWheelValue = statesRoundTripped % 128;
        ++statesRoundTripped;
    }

    audio.join();
    EXPECT_GT (listenersChecked, 0);
    EXPECT_GT (statesRoundTripped, 0);
}
