#pragma once

#include <juce_core/juce_core.h>

#include <chrono>

/** The settings file's clock: when a file was written and what time it is now, both as
    precisely as the file system keeps write times (finer than a millisecond), so that two
    instances changing and saving within one can be told apart. Each system has its own way to
    that precision, in its own file. */
namespace filetimes
{
using TimePoint = std::chrono::file_clock::time_point;

TimePoint now() noexcept;

/** When the file was last written; the clock's earliest time when that cannot be read. */
TimePoint lastWritten (const juce::File&) noexcept;
} // namespace filetimes
