/*
 * Returns the environment variable when set, otherwise the build's macro of the same name.
 */
#include "host/PluginLocations.h"

juce::String PluginLocations::vst3Bundle()
{
    return juce::SystemStats::getEnvironmentVariable ("ZORBANEL_VST3_BUNDLE", ZORBANEL_VST3_BUNDLE);
}

#ifdef ZORBANEL_LV2_FOLDER
juce::String PluginLocations::lv2Folder()
{
    return juce::SystemStats::getEnvironmentVariable ("ZORBANEL_LV2_FOLDER", ZORBANEL_LV2_FOLDER);
}
#endif
