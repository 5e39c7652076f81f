#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace juce
{
// The framework's own step of its message loop, declared here because no public header does.
bool dispatchNextMessageOnSystemQueue (bool returnIfNoPendingMessages);
} // namespace juce

/** Delivers every message already posted to the message thread, without waiting for more. */
inline void pumpPendingMessages()
{
    constexpr int maxMessages = 10000;

    for (int i = 0; i < maxMessages && juce::dispatchNextMessageOnSystemQueue (true); ++i)
    {
    }
}

/** Delivers messages as they come until the condition holds or the time runs out; tells which.
    For what other threads and processes post: timers coming due, another program's events. */
inline bool pumpMessagesUntil (const std::function<bool()>& condition, int timeoutMilliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    for (;;)
    {
        pumpPendingMessages();

        if (condition())
            return true;

        if (juce::Time::getMillisecondCounterHiRes() >= end)
            return false;

        juce::Thread::sleep (1);
    }
}

/** Delivers messages as they come for the given time. */
inline void pumpMessagesFor (int milliseconds)
{
    pumpMessagesUntil ([] { return false; }, milliseconds);
}
