/*
 * Checks that on Windows the settings file lies in the shell's public documents folder; both paths
 * are lower-cased before comparing, since Windows paths ignore case.
 */
#include "processor/SettingsLocation.h"
#include "support/PublicDocuments.h"

#include <gtest/gtest.h>

TEST (SettingsLocation, LivesInThePublicDocumentsFolderOnWindows)
{
    const auto documents = publicDocuments();
    ASSERT_NE (documents, juce::File()) << "the shell knows the public documents folder";
    EXPECT_EQ (settingsFileLocation().getFullPathName().toLowerCase(),
               documents.getChildFile ("Brindlecap\\Zorbanel\\settings.xml").getFullPathName().toLowerCase());
}
