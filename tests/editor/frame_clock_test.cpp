// The clock of the window's poll and of the keyboard's animation: a timer while the window is
// off screen, the display's frames once it is on screen, never both at once, and the timer
// again once the frames stop. While the keyboard animates, its ticks poll instead, so the two
// share their frames.

#include "editor/PluginEditor.h"
#include "editor/widgets/PianoKeyboard.h"
#include "fixture/IgnoreXErrors.h"
#include "support/MessagePump.h"
#include "support/ProcessorHarness.h"
#include "ui/FrameClock.h"
#include "ui/FrameSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
        clock.start();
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
        clock.start();
    }

    EXPECT_EQ (ticksWhileWatching (ticks), 0);
}

TEST (FrameClock, StopsFromItsOwnTickAndStartsAgain)
{
    ignoreXErrors();
    juce::Component window;
    window.setBounds (0, 0, 200, 100);
    int ticks = 0;
    std::unique_ptr<FrameClock> clock;
    clock = std::make_unique<FrameClock> (window, intervalMs, [&] {
        if (++ticks == 3)
            clock->stop();
    });

    EXPECT_EQ (ticksWhileWatching (ticks), 0) << "a new clock waits to be started";

    for (const bool onScreen : { false, true })
    {
        if (onScreen)
        {
            window.addToDesktop (0);
            window.setVisible (true);
        }

        ticks = 0;
        clock->start();
        EXPECT_TRUE (clock->isRunning());
        ticksWhileWatching (ticks);
        EXPECT_EQ (ticks, 3) << (onScreen ? "on screen" : "off screen");
        EXPECT_FALSE (clock->isRunning());
    }
}

// On frames at any common display rate, ticks keep to the interval on average (a schedule that
// counted an interval from the frame that ticked would tick every 30 ms for 24 ms on 100 Hz
// frames) and never leave more than an interval and a frame between two ticks.
TEST (FrameSchedule, KeepsToItsIntervalAtEveryFrameRate)
{
    for (const double clockMs : { 16.0, 24.0, 32.0 })
    {
        for (const double hz : { 50.0, 60.0, 75.0, 100.0, 120.0, 144.0, 240.0 })
        {
            FrameSchedule schedule (clockMs);
            const double frameMs = 1000.0 / hz, seconds = 10.0;
            int ticks = 0;
            double lastTick = 0.0, longestGap = 0.0;

            for (double now = 1000.0; now < 1000.0 * (1.0 + seconds); now += frameMs)
            {
                if (schedule.isDue (now))
                {
                    if (ticks++ > 0)
                        longestGap = std::max (longestGap, now - lastTick);

                    lastTick = now;
                    schedule.ticked (now);
                }
            }

            // Frames slower than the interval tick every frame.
            const auto expected = 1000.0 * seconds / std::max (clockMs, frameMs);
            const auto where = std::to_string (clockMs) + " ms at " + std::to_string (hz) + " Hz";
            EXPECT_NEAR (ticks, expected, expected * 0.05) << where;
            EXPECT_LE (longestGap, std::max (clockMs, frameMs) + frameMs + 1.0e-6) << where;
        }
    }
}

TEST (FrameSchedule, AScheduleFarBehindStartsAgainFromNow)
{
    FrameSchedule schedule (16.0);
    ASSERT_TRUE (schedule.isDue (1000.0)) << "a new schedule is due at once";
    schedule.ticked (1000.0);
    EXPECT_FALSE (schedule.isDue (1010.0));

    // A stall of half a second: one tick, then the interval again, not thirty ticks in a row.
    ASSERT_TRUE (schedule.isDue (1500.0));
    schedule.ticked (1500.0);
    EXPECT_FALSE (schedule.isDue (1505.0));
    EXPECT_TRUE (schedule.isDue (1516.0));

    schedule.restart();
    EXPECT_TRUE (schedule.isDue (1505.0)) << "restarted, it is due at once";
}

// The keyboard's animation ticks inside the window's frames, so a tick costs no wake-up of its
// own and its repaints go out in that frame. A timer of its own would fall on a frame only by
// chance: a 16 ms timer meets the framework's 10 ms frames one tick in five.
TEST (FrameClock, TheKeyboardAnimatesOnTheWindowsFrames)
{
    ignoreXErrors();
    ProcessorHarness harness;
    PluginEditor editor (harness.processor);
    auto& keyboard = *editor.getKeyboard();
    std::vector<double> frames, ticks;
    const auto now = [] { return juce::Time::getMillisecondCounterHiRes(); };
    juce::VBlankAttachment frameWatcher (&editor, [&] { frames.push_back (now()); });
    keyboard.onAnimationTick = [&] { ticks.push_back (now()); };

    editor.addToDesktop (0);
    editor.setVisible (true);
    pumpMessagesUntil ([] { return false; }, 4 * intervalMs); // the frames begin

    // A glide, and its trail fading for about 700 ms.
    NoteSet held;
    held.insert (60);
    keyboard.updateFromProcessor (held, 60, -1, 0);
    keyboard.setCursorNote (60);
    keyboard.setCursorNote (72);
    pumpMessagesUntil ([&] { return ! keyboard.isAnimating(); }, 2000);
    ASSERT_GE (ticks.size(), 20u);

    const auto onAFrame = std::count_if (ticks.begin(), ticks.end(), [&] (double tick) {
        return std::any_of (frames.begin(), frames.end(), [tick] (double frame) { return std::abs (frame - tick) < 0.5; });
    });
    EXPECT_GE ((double) onAFrame, 0.9 * (double) ticks.size()) << onAFrame << " of " << ticks.size() << " ticks";
}

TEST (FrameClock, TheKeyboardsAnimationPollsEveryOtherTick)
{
    ProcessorHarness harness;
    PluginEditor editor (harness.processor);
    auto& keyboard = *editor.getKeyboard();
    editor.poll();

    // A walked note the window has not polled yet.
    harness.processor.lastOutput = 64;
    keyboard.animationTick();
    EXPECT_EQ (keyboard.cursorNote, -1) << "the first tick does not poll";
    keyboard.animationTick();
    EXPECT_EQ (keyboard.cursorNote, 64) << "the second one does";
}
} // namespace
