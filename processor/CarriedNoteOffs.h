#pragma once

#include <array>

/** Note-offs that fell beyond the end of a block, sent at the start of the next one.

    Several steps of one block may each carry a note-off, so this is a small queue rather than
    a single slot. It never allocates; should it ever fill, the caller sends the note-off in the
    current block instead of losing it.
*/
class CarriedNoteOffs
{
public:
    struct Entry
    {
        int channel = 1;
        int note = -1;
        int offset = 0; ///< sample offset into the next block
    };

    static constexpr int capacity = 64;

    bool push (Entry entry) noexcept
    {
        if (count == capacity)
            return false;

        entries[(size_t) count++] = entry;
        return true;
    }

    bool empty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    const Entry& operator[] (int i) const noexcept { return entries[(size_t) i]; }
    void clear() noexcept { count = 0; }

private:
    std::array<Entry, capacity> entries {};
    int count = 0;
};
