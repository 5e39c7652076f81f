#pragma once

#include <juce_core/juce_core.h>

#include <string>

/** The key of the renderer's caches: a file name or font family, a vertical bar, and a frame
    count or font weight in decimal ("modwheel.svg|128", "DM Sans|400"). */
inline std::string cacheKey (const juce::String& name, int number)
{
    return (name + "|" + juce::String (number)).toStdString();
}
