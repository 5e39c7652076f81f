#pragma once

#include <juce_core/juce_core.h>

/** This test process's own folder in the build tree: made before the tests run, removed after. */
juce::File testHome();

/** Points the plug-in's per-machine settings file into the test home where the system allows it
    (on Linux, through XDG_CONFIG_HOME, and the home folder with the plug-in folders hosts search
    there too). On Windows it stays in the shared documents folder, which under Wine belongs to
    the test run's own prefix. */
void keepSettingsInTestHome();
