#pragma once

#include <juce_core/juce_core.h>

/** The files this process has mapped under the given file name (a plug-in's binary), as the
    system records them: the proof of which copy of a plug-in a host really loaded. */
juce::StringArray loadedLibrariesNamed (const juce::String& fileName);

/** Those of them that lie outside the given folder; a test fails on any, with their paths. */
juce::StringArray librariesLoadedOutside (const juce::String& fileName, const juce::File& folder);
