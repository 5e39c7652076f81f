#pragma once

#include <string>
#include <vector>

/** What this process holds from the system: its open files and its threads. */
struct ProcessResources
{
    std::vector<std::string> openFiles; ///< what each open descriptor refers to
    int threads = 0;

    static ProcessResources now();

    bool holdsFile (const std::string& path) const;

    /** As many open files and threads as the other. */
    bool sameCountsAs (const ProcessResources& other) const
    {
        return openFiles.size() == other.openFiles.size() && threads == other.threads;
    }

    /** One line per open descriptor, for failure messages. */
    std::string describeOpenFiles() const;
};
