#pragma once

#include <array>
#include <atomic>
#include <thread>

/** Listeners that any thread may tell, the audio thread among them, without a lock: telling them
    never waits. Listeners are added and removed off the audio thread, into a fixed number of
    slots; remove() returns once no call can still reach the listener, so a listener may be
    destroyed straight after. A listener must not remove itself from inside its own call.
*/
template <typename Listener, size_t capacity = 8>
class RealtimeListenerList
{
public:
    /** Returns false, adding nothing, when every slot is taken. */
    bool add (Listener* listener) noexcept
    {
        for (auto& slot : slots)
            if (Listener* empty = nullptr; slot.compare_exchange_strong (empty, listener))
                return true;

        return false;
    }

    void remove (Listener* listener) noexcept
    {
        for (auto& slot : slots)
            if (Listener* taken = listener; slot.compare_exchange_strong (taken, nullptr))
                break;

        // A call that read the slot before it emptied may still be on its way to the listener.
        while (callsInProgress.load() != 0)
            std::this_thread::yield();
    }

    template <typename Callback>
    void call (Callback&& callback)
    {
        ++callsInProgress;

        for (auto& slot : slots)
            if (auto* listener = slot.load())
                callback (*listener);

        --callsInProgress;
    }

private:
    std::array<std::atomic<Listener*>, capacity> slots {};
    std::atomic<int> callsInProgress { 0 };
};
