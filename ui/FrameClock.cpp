/*
 * Ticks from the window's vertical-blank callbacks, with a juce::Timer that either watches every
 * 500 ms for frames to stop or, when none arrive, ticks at the interval itself. Both paths record
 * their tick in the shared FrameSchedule, and lastFrame tells the timer which path is live.
 */
#include "ui/FrameClock.h"

namespace
{
// While frames come, how often the timer checks that they still do.
constexpr int watchIntervalMs = 500;
} // namespace

FrameClock::FrameClock (juce::Component& ownerIn, int intervalMsIn, std::function<void()> tickIn)
    : owner (ownerIn),
      intervalMs (intervalMsIn),
      tick (std::move (tickIn)),
      schedule (intervalMsIn),
      vBlank (&ownerIn, [this] { onVBlank(); })
{
}

FrameClock::~FrameClock()
{
    stopTimer();
}

void FrameClock::start()
{
    if (isRunning())
        return;

    schedule.restart();
    startTimer (intervalMs);
}

void FrameClock::stop()
{
    stopTimer();
}

void FrameClock::onVBlank()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // Recorded even while stopped, so a timer started later already knows frames are arriving.
    lastFrame = now;

    if (! isRunning())
        return;

    // Frames are arriving, so the timer drops from ticking at the interval back to its slow watch.
    if (getTimerInterval() != watchIntervalMs)
        startTimer (watchIntervalMs);

    if (schedule.isDue (now))
        tickNow (now);
}

void FrameClock::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    // No frame for an interval: the timer stands in until frames come again.
    if (now - lastFrame >= intervalMs)
    {
        if (getTimerInterval() != intervalMs)
            startTimer (intervalMs);

        tickNow (now);

        if (auto* peer = owner.getPeer(); peer != nullptr && owner.isShowing())
            peer->performAnyPendingRepaintsNow();
    }
}

void FrameClock::tickNow (double now)
{
    schedule.ticked (now);
    tick();
}
