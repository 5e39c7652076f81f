#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Calls back about once per interval while it exists. On screen it rides the window's
    vertical-blank callbacks, which the framework wakes the message thread for anyway to paint,
    so a window that polls costs next to no wake-ups of its own. Whenever no frames come (before
    the host shows the window, after it takes it off screen, in a test) a timer stands in; while
    frames come the timer only watches for them to stop, twice a second.

    The framework's Windows windows paint only on frames, so where the system gives a showing
    window none (a remote session, Wine) the stand-in also sends out the window's repaints. */
class FrameClock final : private juce::Timer
{
public:
    FrameClock (juce::Component& owner, int intervalMs, std::function<void()> tick);
    ~FrameClock() override;

private:
    void onVBlank();
    void timerCallback() override;
    void tickNow (double now);

    juce::Component& owner;
    const int intervalMs;
    const std::function<void()> tick;
    double lastTick = 0.0;
    juce::VBlankAttachment vBlank; ///< last: its callbacks use the members above
};
