/*
 * Drives PluginProcessor through ProcessorHarness to test MIDI learn of the transpose controller
 * and the notices the audio thread hands to the message thread. A block run by h.run only records
 * what happened. Learnt controllers and transpose announcements reach their listeners when
 * deliverMidiLearn runs. Other tests check key-state notices from snap keys, that a block never
 * waits on a busy listener, and how the on-screen keyboard feeds the walk.
 */
#include "support/MessagePump.h"
#include "support/ParameterRecorder.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

using H = ProcessorHarness;

namespace
{
struct LearnListener : PluginProcessor::MidiLearnListener
{
    // Records each learnt controller, and whether the call came on the message thread.
    void midiLearnCompleted (int controller) override
    {
        learnt.push_back (controller);
        onMessageThread = juce::MessageManager::getInstance()->isThisTheMessageThread();
    }

    std::vector<int> learnt;
    bool onMessageThread = false;
};

struct KeyListener : PluginProcessor::KeyStateListener
{
    void keyStatesChanged() override { ++calls; }
    int calls = 0;
};
} // namespace

TEST (MidiLearn, ArmedControllerIsLearntAndReported)
{
    H h;
    LearnListener listener;
    h.processor.midiLearnListeners.add (&listener);
    h.processor.midiLearnArmed = true;

    // Two controllers arrive while learning is armed. The first one learnt disarms learning, so
    // the second is neither learnt nor used.
    h.run ({ { 10, H::cc (7, 100) }, { 20, H::cc (8, 0) } });
    EXPECT_EQ (h.processor.transposeMidiCC, 7) << "only the first controller of the block is learnt";
    // The learnt controller also transposes at once: the value 100 gives 13.
    EXPECT_EQ (h.processor.getTranspose(), 13);
    EXPECT_FALSE (h.processor.midiLearnArmed);
    EXPECT_TRUE (listener.learnt.empty()) << "delivered later, on the message thread";

    h.processor.deliverMidiLearn(); // as its timer does
    EXPECT_EQ (listener.learnt, std::vector<int> { 7 });
    EXPECT_TRUE (listener.onMessageThread);
    h.processor.midiLearnListeners.remove (&listener);
}

TEST (MidiLearn, LearntModWheelKeepsItsMeaning)
{
    H h;
    h.processor.midiLearnArmed = true;
    // Controller 1 is the mod wheel. Learning it sets the transpose controller, but the transpose
    // stays 0 while the wheel value is still taken.
    const auto out = texts (h.run ({ { 0, H::cc (1, 64) } }));
    EXPECT_EQ (h.processor.transposeMidiCC, 1);
    EXPECT_EQ (h.processor.getTranspose(), 0);
    EXPECT_EQ (h.processor.modWheelValue, 64);
    EXPECT_EQ (out, std::vector<std::string> { "cc 1 64" }) << "every controller still passes";
}

TEST (MidiLearn, ClearedControllerNoLongerTransposes)
{
    H h;
    h.processor.transposeMidiCC = 7;
    h.run ({ { 0, H::cc (7, 127) } });
    // The top value, 127, gives the largest transpose, 24.
    EXPECT_EQ (h.processor.getTranspose(), 24);
    // -1 means no controller is learnt, so the later value 0 leaves the transpose where it was.
    h.processor.transposeMidiCC = -1;
    h.run ({ { 0, H::cc (7, 0) } });
    EXPECT_EQ (h.processor.getTranspose(), 24);
}

TEST (MidiLearn, ListenerRemovedBeforeThePostArrivesHearsNothing)
{
    H h;
    LearnListener listener;
    h.processor.midiLearnListeners.add (&listener);
    h.processor.midiLearnArmed = true;
    h.run ({ { 0, H::cc (9, 5) } });
    // The listener is removed before delivery, so the pending result reaches no one.
    h.processor.midiLearnListeners.remove (&listener);
    h.processor.deliverMidiLearn();
    EXPECT_TRUE (listener.learnt.empty());
}

TEST (MidiLearn, PostArrivingAfterTheProcessorIsGoneIsDropped)
{
    auto h = std::make_unique<H>();
    h->processor.midiLearnArmed = true;
    h->run ({ { 0, H::cc (9, 5) } });
    h.reset();
    // Runs the message queue after the processor is destroyed; nothing in it may reach the
    // processor.
    pumpPendingMessages(); // must not touch the destroyed processor
    SUCCEED();
}

TEST (KeyStateNotifications, EverySnapKeyPressNotifiesOnce)
{
    H h;
    KeyListener listener;
    h.processor.keyStateListeners.add (&listener);
    // Each press of 36 and 40 notifies. Neither the release of 36 nor the note 60 does.
    h.run ({ { 0, H::on (36) }, { 1, H::on (40) }, { 2, H::off (36) }, { 3, H::on (60) } });
    EXPECT_EQ (listener.calls, 2);
    // Pressing a snap key notifies even when its pitch class is already enabled.
    h.run ({ { 0, H::on (40) } }); // already enabled
    EXPECT_EQ (listener.calls, 3);

    juce::MemoryBlock state;
    h.processor.getStateInformation (state);
    h.processor.setStateInformation (state.getData(), (int) state.getSize());
    // The snap range is set directly, and the change is not announced.
    h.processor.keySnapRange = KeyRange { 30, 95 };
    EXPECT_EQ (listener.calls, 3) << "restores and range changes are not announced";
    h.processor.keyStateListeners.remove (&listener);
}

// A listener busy on the message thread (here told of a chosen scale) must not hold up a block
// whose snap key tells the same listeners. The wait only bounds a block that hangs.
TEST (KeyStateNotifications, ABlockNeverWaitsForAListenerBusyOnAnotherThread)
{
    H h;

    struct BusyListener final : PluginProcessor::KeyStateListener
    {
        explicit BusyListener (H& harness) : h (harness) {}

        void keyStatesChanged() override
        {
            // Only the first call, made on the message thread by chooseScale, starts the block.
            // The block's own call, from the other thread, returns here.
            if (++calls != 1)
                return;

            // Runs a block on another thread while this listener call is still in progress. The
            // note 37 is a snap key, so the block notifies the listeners again.
            block = std::async (std::launch::async, [this] { h.run ({ { 0, H::on (37) } }); });
            // Waits at most 30 seconds, so a block that waits for this call fails the test instead
            // of hanging it.
            blockFinished = block.wait_for (std::chrono::seconds (30)) == std::future_status::ready;
        }

        H& h;
        // Atomic, because both this thread and the block's thread raise the count.
        std::atomic<int> calls { 0 };
        std::future<void> block;
        bool blockFinished = false;
    };

    BusyListener listener (h);
    h.processor.keyStateListeners.add (&listener);
    h.processor.chooseScale ({ 0, 0 });
    // Waits for the block even if it overran the bound, so the listener is not removed while the
    // block is still running.
    listener.block.wait();
    h.processor.keyStateListeners.remove (&listener);

    EXPECT_TRUE (listener.blockFinished);
    EXPECT_EQ (listener.calls, 2) << "the scale, then the snap key from the audio thread";
}

// The parameter's listeners (the host's wrapper among them) are called under the parameter's
// lock, so the audio thread only sets the value; the message thread announces it.
TEST (MidiLearn, TheLearntControllerAnnouncesTransposeOnTheMessageThread)
{
    H h;
    ParameterRecorder recorder;
    h.processor.transposeMidiCC = 20;
    h.processor.transposeParam->addListener (&recorder);

    h.run ({ { 0, H::cc (20, 100) } });
    EXPECT_EQ (h.processor.getTranspose(), 13) << "the walk transposes at once";
    // The value changed inside the block, but no parameter listener has been told yet.
    EXPECT_TRUE (recorder.seen.empty());

    h.processor.deliverMidiLearn();
    EXPECT_EQ (recorder.seen, std::vector<float> { h.processor.transposeParam->convertTo0to1 (13.0f) });

    // A second delivery finds nothing pending.
    h.processor.deliverMidiLearn();
    EXPECT_EQ (recorder.seen.size(), 1u) << "announced once";
    h.processor.transposeParam->removeListener (&recorder);
}

TEST (MidiLearn, ARestoreBeforeTheTransposeIsAnnouncedStillRestoresTheSavedTranspose)
{
    H h;
    juce::MemoryBlock saved;
    h.processor.getStateInformation (saved);

    h.processor.transposeMidiCC = 20;
    h.run ({ { 0, H::cc (20, 100) } });
    // Restoring the state saved before the controller moved brings the transpose back to 0, while
    // its announcement is still pending.
    h.processor.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (h.processor.getTranspose(), 0);
}

TEST (OnScreenKeyboard, NotesWalkOnChannelOneAndSnapAdditivelyWithShift)
{
    H h;
    // With overlap off and the play head stopped, one empty run settles the processor before any
    // key is played.
    h.processor.overlapNotes = false;
    h.playHead.stop();
    h.run();

    h.processor.onScreenKeys.press (60, 0.5f);
    // The on-screen key 60 comes out of the block as a note-on for 60.
    EXPECT_EQ (texts (h.run()), std::vector<std::string> { "on 60" });

    h.processor.keyboardLatch = true;
    // With latch on, 37 is taken as a snap key and adds its pitch class to the map.
    h.processor.onScreenKeys.press (37, 0.8f);
    h.run();
    EXPECT_TRUE (h.processor.keyStates[1]) << "the on-screen snap key added C sharp";
    EXPECT_TRUE (h.processor.keyStates[0]) << "and kept the rest of the map";
}
