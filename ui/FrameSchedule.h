#pragma once

/** When a clock that ticks on the display's frames is due. Ticks fall due whole intervals apart,
    not an interval after the frame that ticked, so on average they keep to the interval whatever
    the frame rate: a 24 ms clock on 10 ms frames ticks 20 and 30 ms apart in turn, not every
    30 ms. A schedule a whole interval behind (frames slower than the interval, a stall) starts
    again from now rather than catching up in a burst. Times in milliseconds. */
class FrameSchedule
{
public:
    explicit FrameSchedule (double intervalMsIn) : intervalMs (intervalMsIn) {}

    /** The next tick falls due at once. */
    void restart() noexcept { nextDue = 0.0; }

    /** True when a frame at this time should tick: a frame a little early is on time, so that a
        32 ms clock at 60 frames a second ticks every second frame, not every third. */
    bool isDue (double now) const noexcept { return now >= nextDue - earlyFraction * intervalMs; }

    /** Notes a tick at this time. */
    void ticked (double now) noexcept
    {
        nextDue = now - nextDue >= intervalMs ? now + intervalMs : nextDue + intervalMs;
    }

private:
    static constexpr double earlyFraction = 0.1;
    const double intervalMs;
    double nextDue = 0.0;
};
