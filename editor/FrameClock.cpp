#include "editor/FrameClock.h"

namespace
{
// A frame early is on time: at 60 frames a second a 32 ms interval is every second frame,
// not every third.
constexpr double earlyFraction = 0.9;

// While frames come, how often the timer checks that they still do.
constexpr int watchIntervalMs = 500;
} // namespace

FrameClock::FrameClock (juce::Component& ownerIn, int intervalMsIn, std::function<void()> tickIn)
    : owner (ownerIn),
      intervalMs (intervalMsIn),
      tick (std::move (tickIn)),
      vBlank (&ownerIn, [this] { onVBlank(); })
{
    startTimer (intervalMs);
}

FrameClock::~FrameClock()
{
    stopTimer();
}

void FrameClock::onVBlank()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    if (getTimerInterval() != watchIntervalMs)
        startTimer (watchIntervalMs);

    if (now - lastTick >= earlyFraction * intervalMs)
        tickNow (now);
}

void FrameClock::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();

    // No frame has ticked for an interval: the timer takes over until frames come again.
    if (now - lastTick >= intervalMs)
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
    lastTick = now;
    tick();
}
