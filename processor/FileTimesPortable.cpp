/*
 * Reads the current time and file write times through the standard filesystem clock.
 */
#include "processor/FileTimes.h"

#include <filesystem>

namespace filetimes
{
TimePoint now() noexcept
{
    return std::chrono::file_clock::now();
}

TimePoint lastWritten (const juce::File& file) noexcept
{
    std::error_code unreadable;
    const auto written = std::filesystem::last_write_time (file.getFullPathName().toStdString(), unreadable);
    // Unreadable files give the clock's earliest time.
    return unreadable ? TimePoint::min() : written;
}
} // namespace filetimes
