#pragma once

#include "RenderOptions.h"

/** What the arguments ask for: a render, the help text or the version. */
struct CommandLine
{
    enum class Action
    {
        render,
        help,
        version
    };

    Action action = Action::render;
    RenderOptions options;
};

/** Reads the arguments (without the program's name); relative paths are taken from the current
    folder. A failure names the argument at fault. */
juce::Result parseCommandLine (const juce::StringArray& arguments, CommandLine& commandLine);
