/*
 * Reads Linux's /proc/self listings to count the process's open descriptors and threads, so two
 * readings can be compared or searched for one file.
 */
#include "host/ProcessResources.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace
{
namespace fs = std::filesystem;

int countEntries (const fs::path& folder)
{
    // An unreadable folder counts as zero entries instead of throwing.
    std::error_code unreadable;
    const auto entries = fs::directory_iterator (folder, unreadable);
    return unreadable ? 0 : (int) std::distance (fs::begin (entries), fs::end (entries));
}
} // namespace

ProcessResources ProcessResources::now()
{
    ProcessResources resources;
    std::error_code unreadable;

    // The listing's own descriptor is among the entries, the same in every reading.
    for (const auto& entry : fs::directory_iterator ("/proc/self/fd", unreadable))
    {
        // A descriptor closed between listing and reading its link is left out, so the list can be
        // shorter than the listing.
        std::error_code closedMeanwhile;
        const auto target = fs::read_symlink (entry.path(), closedMeanwhile);

        if (! closedMeanwhile)
            resources.openFiles.push_back (target.string());
    }

    resources.threads = countEntries ("/proc/self/task");
    return resources;
}

bool ProcessResources::holdsFile (const std::string& path) const
{
    // Matches the link target's exact text.
    return std::find (openFiles.begin(), openFiles.end(), path) != openFiles.end();
}

std::string ProcessResources::describeOpenFiles() const
{
    std::string text;

    for (const auto& file : openFiles)
        text += file + "\n";

    return text;
}
