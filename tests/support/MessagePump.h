#pragma once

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
