#include "processor/FileTimes.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// MinGW's std::filesystem reads write times to the second only, and its system clock may tick
// in steps of the scheduler's; Windows itself keeps both to 100 ns.
namespace
{
filetimes::TimePoint fromFileTime (FILETIME time) noexcept
{
    // FILETIME counts 100 ns steps since 1601; the system clock's epoch is 1970.
    constexpr long long stepsFrom1601To1970 = 116444736000000000LL;
    const auto steps = (long long) ((ULONGLONG) time.dwHighDateTime << 32 | time.dwLowDateTime) - stepsFrom1601To1970;
    const std::chrono::sys_time<std::chrono::nanoseconds> since1970 { std::chrono::nanoseconds (steps * 100) };
    return std::chrono::time_point_cast<filetimes::TimePoint::duration> (std::chrono::file_clock::from_sys (since1970));
}
} // namespace

namespace filetimes
{
TimePoint now() noexcept
{
    FILETIME time;
    GetSystemTimePreciseAsFileTime (&time);
    return fromFileTime (time);
}

TimePoint lastWritten (const juce::File& file) noexcept
{
    WIN32_FILE_ATTRIBUTE_DATA attributes;

    if (! GetFileAttributesExW (file.getFullPathName().toWideCharPointer(), GetFileExInfoStandard, &attributes))
        return TimePoint::min();

    return fromFileTime (attributes.ftLastWriteTime);
}
} // namespace filetimes
