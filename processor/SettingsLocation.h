#pragma once

#include <juce_core/juce_core.h>

/** Where the per-machine settings file lives.

    Windows and macOS use the shared documents folder. On Linux that folder is "/opt", which
    ordinary users cannot write, so the per-user configuration folder is used instead
    ($XDG_CONFIG_HOME when it is an absolute path, else ~/.config).
*/
juce::File settingsFileLocation();
