/*
 * Checks that on Linux the settings file lies under the folder XDG_CONFIG_HOME names, inside two
 * fixed subfolders.
 */
#include "processor/SettingsLocation.h"

#include <gtest/gtest.h>

TEST (SettingsLocation, LivesInTheUsersConfigurationFolderOnLinux)
{
    const auto expected = juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {}))
                              .getChildFile ("Brindlecap/Zorbanel/settings.xml");
    EXPECT_EQ (settingsFileLocation(), expected);
}
