/*
 * Resolves the settings file path afresh on each call; getChildFile creates no folders, so whoever
 * writes the file must create them first.
 */
#include "processor/SettingsLocation.h"

namespace
{
juce::File settingsBaseFolder()
{
#if JUCE_LINUX || JUCE_BSD
    const auto configHome = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});

    // An empty or relative value falls through to the home folder.
    if (juce::File::isAbsolutePath (configHome))
        return juce::File (configHome);

    return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (".config");
#else
    return juce::File::getSpecialLocation (juce::File::commonDocumentsDirectory);
#endif
}
} // namespace

juce::File settingsFileLocation()
{
    return settingsBaseFolder().getChildFile ("Brindlecap").getChildFile ("Zorbanel").getChildFile ("settings.xml");
}
