#pragma once

#include <juce_core/juce_core.h>

/** What one run of the built tool did. */
struct ToolRun
{
    int exitCode = -1;
    juce::String output; ///< standard output and standard error together
};

/** Runs zorbanel-render with the arguments and waits for it to finish. */
ToolRun runRenderTool (const juce::StringArray& arguments);

/** A folder of its own for one test, inside the build tree; removed with everything in it. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

    /** Names of everything in the folder, hidden files included, sorted. */
    juce::StringArray contents() const;

private:
    juce::File folder;
};
