/*
 * Runs audio blocks, alternating state restores and editor frames on three threads at once, and
 * checks that the keyboard only ever shows a range start held by one of the two saved states.
 * TwoStates saves both states from the same processor before the editor exists, so the editor
 * opens on the second. The host thread restores until the audio thread finishes its blocks. A last
 * poll after both threads join must then show the range of whichever restore came last.
 */
#include "ThreadTraffic.h"
#include "editor/PluginEditor.h"
#include "editor/widgets/PianoKeyboard.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
juce::MemoryBlock savedState (PluginProcessor& p)
{
    juce::MemoryBlock state;
    p.getStateInformation (state);
    return state;
}

/** Two saved states that differ in everything the editor shows. */
struct TwoStates
{
    explicit TwoStates (PluginProcessor& p)
    {
        p.keySnapRange = KeyRange { 30, 72 };
        p.autoWalkEnabled = true;
        p.modWheelToVel = true;
        p.releaseMode = 0;
        *p.autoWalkSpeedParam = 5;
        *p.transposeParam = 7;
        first = savedState (p);

        p.keySnapRange = KeyRange { 48, 95 };
        p.autoWalkEnabled = false;
        p.modWheelToVel = false;
        p.releaseMode = 1;
        *p.autoWalkSpeedParam = 1;
        *p.transposeParam = -5;
        second = savedState (p);
    }

    // Even indexes give the first state and odd ones the second, so each restore moves the range
    // start between 30 and 48.
    const juce::MemoryBlock& operator[] (int i) const { return i % 2 == 0 ? first : second; }

    juce::MemoryBlock first, second;
};
} // namespace

// The editor's frames run on the message thread while the host plays on its audio thread and
// restores states (presets, undo) on a thread of its own.
TEST (EditorThreads, FramesReadTheProcessorWhileAudioPlaysAndStatesRestore)
{
    ProcessorHarness h;
    auto& p = h.processor;
    const TwoStates states (p);
    PluginEditor editor (p);
    auto* keyboard = editor.getKeyboard();
    ASSERT_NE (keyboard, nullptr);

    std::atomic<bool> running { true };
    constexpr int blocks = 5000;

    std::thread audio ([&] {
        juce::AudioBuffer<float> buffer (2, 128);

        for (int i = 0; i < blocks; ++i)
        {
            auto midi = snapAndWalkTraffic (i);
            p.processBlock (buffer, midi);
        }

        running = false;
    });

    std::atomic<int> restores { 0 };

    std::thread host ([&] {
        for (int i = 0; running; ++i)
        {
            p.setStateInformation (states[i].getData(), (int) states[i].getSize());
            ++restores;
        }
    });

    int frames = 0;

    while (running)
    {
        editor.poll();
        // A start of neither 30 nor 48 would mean the frame read a range no restore wrote.
        EXPECT_TRUE (keyboard->rangeStart == 30 || keyboard->rangeStart == 48) << keyboard->rangeStart;
        ++frames;
    }

    audio.join();
    host.join();
    // Both threads are joined, so this poll reads the final state while nothing else writes.
    editor.poll();

    EXPECT_GT (frames, 0);
    EXPECT_GT (restores.load(), 0);
    EXPECT_EQ (keyboard->rangeStart, p.keySnapRange.load().start) << "the last restore shows";
    EXPECT_EQ (keyboard->rangeEnd, p.keySnapRange.load().end);
}
