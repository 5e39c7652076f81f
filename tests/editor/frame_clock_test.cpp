// The window's poll clock: a timer while the window is off screen, the display's frames once it
// is on screen, never both at once, and the timer again once the frames stop. While the
// keyboard animates, its ticks poll instead, so the two share their wake-ups and frames.

#include "editor/FrameClock.h"
#include "editor/PluginEditor.h"
#include "editor/widgets/PianoKeyboard.h"
#include "fixture/IgnoreXErrors.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
constexpr int intervalMs = 32;
constexpr int watchMs = 640; // twenty intervals

/** How many ticks a clock gives in the watch time, with the messages delivered as they come. */
int ticksWhileWatching (int& ticks)
{
    const int before = ticks;
    pumpMessagesUntil ([] { return false; }, watchMs);
    return ticks - before;
}

TEST (FrameClock, TicksOnATimerOffScreenAndOnTheFramesOnScreen)
{
    ignoreXErrors();
    juce::Component window;
    window.setBounds (0, 0, 200, 100);
    int ticks = 0;
    FrameClock clock (window, intervalMs, [&ticks] { ++ticks; });

    // Both sources give about one tick an interval; a clock on both would give twice that.
    const auto expectAboutOneAnInterval = [] (int count, const char* where) {
        EXPECT_GE (count, watchMs / intervalMs / 2) << where;
        EXPECT_LE (count, watchMs / intervalMs + 4) << where;
    };

    expectAboutOneAnInterval (ticksWhileWatching (ticks), "off screen, on its timer");

    window.addToDesktop (0);
    window.setVisible (true);
    expectAboutOneAnInterval (ticksWhileWatching (ticks), "on screen, on the display's frames");

    // The timer notices within half a second that frames stopped coming.
    window.removeFromDesktop();
    ticksWhileWatching (ticks);
    expectAboutOneAnInterval (ticksWhileWatching (ticks), "off screen again, back on its timer");
}

TEST (FrameClock, StopsWithItsOwner)
{
    juce::Component window;
    int ticks = 0;

    {
        FrameClock clock (window, intervalMs, [&ticks] { ++ticks; });
    }

    EXPECT_EQ (ticksWhileWatching (ticks), 0);
}
TEST (FrameClock, TheKeyboardsAnimationPollsEveryOtherTick)
{
    ProcessorHarness harness;
    PluginEditor editor (harness.processor);
    auto& keyboard = *editor.getKeyboard();
    editor.poll();

    // A walked note the window has not polled yet.
    harness.processor.lastOutput = 64;
    keyboard.timerCallback();
    EXPECT_EQ (keyboard.cursorNote, -1) << "the first tick does not poll";
    keyboard.timerCallback();
    EXPECT_EQ (keyboard.cursorNote, 64) << "the second one does";
}
} // namespace
