#include "host/LoadedLibraries.h"

#include <filesystem>
#include <fstream>
#include <string>

juce::StringArray loadedLibrariesNamed (const juce::String& fileName)
{
    // /proc files report a size of zero, which the framework's file streams take as empty.
    std::ifstream maps ("/proc/self/maps");
    std::string line;
    juce::StringArray paths;

    // Each line ends with the mapped file's absolute path, when the mapping is of a file.
    while (std::getline (maps, line))
    {
        const auto path = juce::String (line).fromFirstOccurrenceOf (" /", true, false).trim();

        if (path.isNotEmpty() && juce::File (path).getFileName() == fileName)
            paths.addIfNotAlreadyThere (path);
    }

    return paths;
}

juce::StringArray librariesLoadedOutside (const juce::String& fileName, const juce::File& folder)
{
    // The system records each file by its real path, without the links a folder's name may hold.
    const juce::File real (std::filesystem::weakly_canonical (folder.getFullPathName().toStdString()).string());
    juce::StringArray outside;

    for (const auto& path : loadedLibrariesNamed (fileName))
        if (! juce::File (path).isAChildOf (real))
            outside.add (path);

    return outside;
}
