#pragma once

#include <array>

/** The walk pitches of the held walk keys in the order they were pressed.

    A pitch pressed twice without a release is listed twice, so a host that floods note-ons
    could grow the list without bound. The capacity is far above any real playing; when it is
    reached, the oldest entry that is listed again later is dropped, which keeps every held
    pitch listed at least once and never allocates.
*/
class KeyOrder
{
public:
    static constexpr int capacity = 512;

    void append (int pitch) noexcept
    {
        if (count == capacity)
            dropOldestDuplicate();

        if (count < capacity)
            entries[(size_t) count++] = pitch;
    }

    /** Removes every occurrence of pitch. */
    void eraseAll (int pitch) noexcept
    {
        int kept = 0;

        for (int i = 0; i < count; ++i)
            if (entries[(size_t) i] != pitch)
                entries[(size_t) kept++] = entries[(size_t) i];

        count = kept;
    }

    bool empty() const noexcept { return count == 0; }
    int size() const noexcept { return count; }
    int front() const noexcept { return entries[0]; }
    int back() const noexcept { return entries[(size_t) count - 1]; }
    int operator[] (int i) const noexcept { return entries[(size_t) i]; }
    void clear() noexcept { count = 0; }

private:
    void removeAt (int i) noexcept
    {
        for (int j = i + 1; j < count; ++j)
            entries[(size_t) j - 1] = entries[(size_t) j];

        --count;
    }

    void dropOldestDuplicate() noexcept
    {
        for (int i = 0; i < count; ++i)
            for (int j = i + 1; j < count; ++j)
                if (entries[(size_t) j] == entries[(size_t) i])
                    return removeAt (i);
    }

    std::array<int, capacity> entries {};
    int count = 0;
};
