#pragma once

#include <juce_core/juce_core.h>

/** Where the plug-ins under test are: this build's own, unless the environment names other
    copies of them (the package's tests point the same tests at the plug-ins extracted from it). */
namespace PluginLocations
{
/** The Zorbanel.vst3 bundle (ZORBANEL_VST3_BUNDLE). */
juce::String vst3Bundle();

/** The folder that holds Zorbanel.lv2 (ZORBANEL_LV2_FOLDER). */
juce::String lv2Folder();
} // namespace PluginLocations
