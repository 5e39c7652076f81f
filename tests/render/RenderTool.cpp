/*
 * Runs the built render tool as a child process and collects what it printed and its exit status.
 * ScratchFolder gives each test a folder with a unique name under the build tree and removes it
 * with its contents when the object goes out of scope.
 */
#include "RenderTool.h"

ToolRun runRenderTool (const juce::StringArray& arguments)
{
    // Two minutes, enough for long pieces; a run that takes longer keeps exit code -1.
    constexpr int timeoutMs = 120000;

    // The real-time sanitizer stage points these tests at its copy of the tool.
    juce::StringArray command { juce::SystemStats::getEnvironmentVariable ("ZORBANEL_RENDER_TOOL", ZORBANEL_RENDER_TOOL) };
    command.addArray (arguments);

    ToolRun run;
    juce::ChildProcess process;

    // If the process cannot be started, the result keeps exit code -1 and empty output.
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    // Reads stdout and stderr together until they close, and only then waits for the exit status.
    run.output = process.readAllProcessOutput();

    if (process.waitForProcessToFinish (timeoutMs))
        run.exitCode = (int) process.getExitCode();

    return run;
}

// A fresh UUID for each folder keeps tests that run at the same time apart.
ScratchFolder::ScratchFolder()
    : folder (juce::File (ZORBANEL_RENDER_SCRATCH).getChildFile (juce::Uuid().toString()))
{
    folder.createDirectory();
}

ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}

juce::StringArray ScratchFolder::contents() const
{
    juce::StringArray names;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, false, "*", juce::File::findFilesAndDirectories))
        names.add (entry.getFile().getFileName());

    // Sorting makes the listing comparable before and after a run whatever order the directory
    // returns.
    names.sort (false);
    return names;
}
