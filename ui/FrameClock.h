#pragma once

#include "ui/FrameSchedule.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Calls back about once per interval while it runs. On screen it rides the window's
    vertical-blank callbacks, which the framework wakes the message thread for anyway to paint,
    so a clock costs next to no wake-ups of its own and what it repaints goes out in the same
    frame; on average it keeps to the interval whatever the display's rate. Whenever no frames
    come (before the host shows the window, after it takes it off screen, in a test) a timer
    stands in; while frames come the timer only watches for them to stop, twice a second. The
    timer runs exactly while the clock does.

    The framework's Windows windows paint only on frames, so where the system gives a showing
    window none (a remote session, Wine) the stand-in also sends out the window's repaints. */
class FrameClock final : private juce::Timer
{
public:
    /** Stopped until started. */
    FrameClock (juce::Component& owner, int intervalMs, std::function<void()> tick);
    ~FrameClock() override;

    /** Ticks on the next frame, then once per interval. */
    void start();

    /** No more ticks until started again; safe to call from the tick. */
    void stop();

    bool isRunning() const noexcept { return isTimerRunning(); }

private:
    void onVBlank();
    void timerCallback() override;
    void tickNow (double now);

    juce::Component& owner;
    const int intervalMs;
    const std::function<void()> tick;
    FrameSchedule schedule;
    double lastFrame = -1.0e9;
    juce::VBlankAttachment vBlank; ///< last: its callbacks use the members above
};
