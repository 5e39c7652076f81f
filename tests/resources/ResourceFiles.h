#pragma once

#include <juce_core/juce_core.h>

// The committed resource folder; its path comes from the build.
inline juce::File resourceFile (const juce::String& name)
{
    return juce::File (ZORBANEL_RESOURCE_DIR).getChildFile (name);
}

inline juce::var parseResourceJson (const juce::String& name)
{
    return juce::JSON::parse (resourceFile (name));
}
