#pragma once

#include <atomic>

/** The walk keys' range, its first and last key included. Shared between threads as one atomic,
    so that no thread ever sees the start of one range with the end of another. */
struct KeyRange
{
    int start = 48, end = 95;

    bool contains (int note) const noexcept { return note >= start && note <= end; }
    bool operator== (const KeyRange&) const = default;
};

static_assert (std::atomic<KeyRange>::is_always_lock_free, "the audio thread reads the range without a lock");
