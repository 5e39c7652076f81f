#pragma once

#include <array>
#include <bitset>
#include <cstddef>

/** An ordered set of note numbers with a fixed footprint.

    The audio thread inserts and erases held keys here, so the set never allocates: it is a
    bitset over every value a walk pitch can take (a key 0 … 127 shifted by a transpose of
    ±24), with room to spare. Values outside the domain are ignored, which cannot happen for
    MIDI input but keeps hostile values harmless.
*/
class NoteSet
{
public:
    static constexpr int lowest = -64;
    static constexpr int highest = 191;

    bool insert (int note) noexcept
    {
        if (! inDomain (note) || bits.test (index (note)))
            return false;

        bits.set (index (note));
        return true;
    }

    bool erase (int note) noexcept
    {
        if (! contains (note))
            return false;

        bits.reset (index (note));
        return true;
    }

    bool contains (int note) const noexcept { return inDomain (note) && bits.test (index (note)); }
    bool empty() const noexcept { return bits.none(); }
    int size() const noexcept { return (int) bits.count(); }
    void clear() noexcept { bits.reset(); }

    NoteSet operator| (const NoteSet& other) const noexcept
    {
        NoteSet both;
        both.bits = bits | other.bits;
        return both;
    }

    bool operator== (const NoteSet& other) const noexcept { return bits == other.bits; }
    bool operator!= (const NoteSet& other) const noexcept { return bits != other.bits; }

    /** Calls fn (note) for every member in ascending order. */
    template <typename Fn>
    void forEach (Fn&& fn) const
    {
        for (int i = 0; i < domainSize; ++i)
            if (bits.test ((size_t) i))
                fn (i + lowest);
    }

private:
    static constexpr int domainSize = highest - lowest + 1;

    static bool inDomain (int note) noexcept { return note >= lowest && note <= highest; }
    static size_t index (int note) noexcept { return (size_t) (note - lowest); }

    std::bitset<domainSize> bits;
};
