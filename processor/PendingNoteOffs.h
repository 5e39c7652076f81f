#pragma once

#include <array>

/** Legato note-offs that are not due yet: later in this block, or in a later one.

    They are held back instead of being written at once, so that a note struck again before
    its old note-off is due gets that note-off just before the new note-on instead of being cut
    by it a moment later. It never allocates; should it ever fill, the caller sends the
    note-off at once instead of losing it.
*/
class PendingNoteOffs
{
public:
    struct Entry
    {
        int channel = 1;
        int note = -1;
        int position = 0; ///< sample position, counted from the start of the current block
    };

    static constexpr int capacity = 64;

    bool push (Entry entry) noexcept
    {
        if (count == capacity)
            return false;

        entries[(size_t) count++] = entry;
        return true;
    }

    /** Takes the entry of this note that is due at or after position, if there is one. */
    bool take (int channel, int note, int position) noexcept
    {
        for (int i = 0; i < count; ++i)
        {
            const auto& e = entries[(size_t) i];

            if (e.channel == channel && e.note == note && e.position >= position)
            {
                removeAt (i);
                return true;
            }
        }

        return false;
    }

    /** Removes every entry of the channel due at or after position, calling drop for each. */
    template <typename Callback>
    void dropChannel (int channel, int position, Callback&& drop)
    {
        for (int i = count; --i >= 0;)
        {
            if (entries[(size_t) i].channel == channel && entries[(size_t) i].position >= position)
            {
                drop (entries[(size_t) i]);
                removeAt (i);
            }
        }
    }

    /** Removes the entries due before the block's end, calling send for each in their order,
        and moves the rest on by the block's length. */
    template <typename Callback>
    void sendDue (int numSamples, Callback&& send)
    {
        int kept = 0;

        for (int i = 0; i < count; ++i)
        {
            auto e = entries[(size_t) i];

            if (e.position < numSamples)
            {
                send (e);
                continue;
            }

            e.position -= numSamples;
            entries[(size_t) kept++] = e;
        }

        count = kept;
    }

    /** Removes every entry, calling send for each. */
    template <typename Callback>
    void sendAll (Callback&& send)
    {
        for (int i = 0; i < count; ++i)
            send (entries[(size_t) i]);

        count = 0;
    }

    bool empty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }

private:
    void removeAt (int i) noexcept
    {
        for (int j = i + 1; j < count; ++j)
            entries[(size_t) j - 1] = entries[(size_t) j];

        --count;
    }

    std::array<Entry, capacity> entries {};
    int count = 0;
};
