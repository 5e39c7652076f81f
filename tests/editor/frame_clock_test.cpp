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

/** A clock on a window whose ticks are told apart by where they come from. Two frame watchers
    are attached to the window, one before the clock and one after it; the window calls its
    frame listeners in the order they were attached, or in its reverse, so the clock's lies
    between the two either way. A tick while exactly one watcher has been called comes from a
    frame; any other, from the timer. */
struct SourcedClock
{
    explicit SourcedClock (juce::Component& window)
        : watcherBefore (&window, [this] { ++watcherCalls; }),
          clock (window, intervalMs, [this] { ++(watcherCalls % 2 == 1 ? fromFrames : fromTimer); }),
          watcherAfter (&window, [this] { ++watcherCalls; })
    {
    }

    struct Ticks
    {
        int fromFrames, fromTimer;
    };

    /** The ticks of each source in the watch time. */
    Ticks whileWatching()
    {
        const Ticks before { fromFrames, fromTimer };
        pumpMessagesUntil ([] { return false; }, watchMs);
        return { fromFrames - before.fromFrames, fromTimer - before.fromTimer };
    }

    int watcherCalls = 0, fromFrames = 0, fromTimer = 0;
    juce::VBlankAttachment watcherBefore;
    FrameClock clock;
    juce::VBlankAttachment watcherAfter;
};

TEST (FrameClock, TicksOnATimerOffScreenAndOnTheFramesOnScreen)
{
    ignoreXErrors();
    juce::Component window;
    window.setBounds (0, 0, 200, 100);
    SourcedClock clock (window);

    // Both sources give about one tick an interval; a clock on both would give twice that.
    const auto expectAboutOneAnInterval = [] (int count, const char* where) {
        EXPECT_GE (count, watchMs / intervalMs / 2) << where;
        EXPECT_LE (count, watchMs / intervalMs + 4) << where;
    };

    auto ticks = clock.whileWatching();
    expectAboutOneAnInterval (ticks.fromTimer, "off screen, on its timer");
    EXPECT_EQ (ticks.fromFrames, 0) << "off screen";

    window.addToDesktop (0);
    window.setVisible (true);
    pumpMessagesUntil ([] { return false; }, 4 * intervalMs); // the frames begin
    ticks = clock.whileWatching();
    expectAboutOneAnInterval (ticks.fromFrames, "on screen, on the display's frames");
    // The timer only watches for the frames to stop, twice a second; a watch that falls just
    // before a late frame may tick once.
    EXPECT_LE (ticks.fromTimer, 2) << "on screen";

    // The timer notices within half a second that frames stopped coming.
    window.removeFromDesktop();
    clock.whileWatching();
    ticks = clock.whileWatching();
    expectAboutOneAnInterval (ticks.fromTimer, "off screen again, back on its timer");
    EXPECT_EQ (ticks.fromFrames, 0) << "off screen again";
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
