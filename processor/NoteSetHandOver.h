#pragma once

#include "processor/NoteSet.h"

#include <array>
#include <atomic>

/** Hands a NoteSet from the audio thread to one reading thread without a lock, so neither ever
    waits for the other. Three copies: the writer fills its own, then swaps it for the shared one
    in one atomic exchange; the reader swaps its own for the shared one when that is newer.
*/
class NoteSetHandOver
{
public:
    /** The writer's thread only. */
    void publish (const NoteSet& notes) noexcept
    {
        copies[(size_t) writing] = notes;
        writing = shared.exchange (writing | fresh) & indexBits;
    }

    /** One reading thread at a time: the set last published. */
    const NoteSet& read() noexcept
    {
        if ((shared.load() & fresh) != 0)
            reading = shared.exchange (reading) & indexBits;

        return copies[(size_t) reading];
    }

private:
    static constexpr int indexBits = 3, fresh = 4;

    std::array<NoteSet, 3> copies {};
    int writing = 0, reading = 1;
    std::atomic<int> shared { 2 };
};
