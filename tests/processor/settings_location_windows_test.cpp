#include "processor/SettingsLocation.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

#include <gtest/gtest.h>

namespace
{
/** The machine's public documents folder, as the shell names it. */
juce::File publicDocuments()
{
    PWSTR path = nullptr;

    if (SHGetKnownFolderPath (FOLDERID_PublicDocuments, 0, nullptr, &path) != S_OK)
        return {};

    const juce::File folder { juce::String (path) };
    CoTaskMemFree (path);
    return folder;
}
} // namespace

TEST (SettingsLocation, LivesInThePublicDocumentsFolderOnWindows)
{
    const auto documents = publicDocuments();
    ASSERT_NE (documents, juce::File()) << "the shell knows the public documents folder";
    EXPECT_EQ (settingsFileLocation().getFullPathName().toLowerCase(),
               documents.getChildFile ("Brindlecap\\Zorbanel\\settings.xml").getFullPathName().toLowerCase());
}
