#pragma once

#include <juce_events/juce_events.h>

#include <atomic>
#include <functional>

/** Tells the message thread, from any thread and without allocating, that something changed:
    signals that arrive before the message thread gets round to it run the action once. The
    message is made once, with this object; after cancel() or destruction nothing runs. */
class MessageThreadSignal : private juce::AsyncUpdater
{
public:
    explicit MessageThreadSignal (std::function<void()> onMessageThread) : action (std::move (onMessageThread)) {}
    ~MessageThreadSignal() override { cancel(); }

    /** Real-time safe: sets a flag and posts the pre-made message unless it is already queued. */
    void signal() noexcept
    {
        pending.store (true);
        triggerAsyncUpdate();
    }

    /** Drops a signal that has not been delivered yet. Message thread only. */
    void cancel()
    {
        pending.store (false);
        cancelPendingUpdate();
    }

private:
    void handleAsyncUpdate() override
    {
        if (pending.exchange (false))
            action();
    }

    std::function<void()> action;
    std::atomic<bool> pending { false };
};
