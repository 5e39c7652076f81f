#pragma once

#include <juce_core/juce_core.h>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

/** The machine's public documents folder as the Windows shell names it, asked independently of
    the framework's own lookup; none if the shell cannot tell. */
inline juce::File publicDocuments()
{
    PWSTR path = nullptr;

    if (SHGetKnownFolderPath (FOLDERID_PublicDocuments, 0, nullptr, &path) != S_OK)
        return {};

    const juce::File folder { juce::String (path) };
    CoTaskMemFree (path);
    return folder;
}
