#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Reading and writing the processor's integer parameters, any of which may be missing. */
namespace intparam
{
/** The rounded current value, or the fallback when there is no parameter. */
inline int read (const juce::AudioParameterInt* parameter, int fallback)
{
    return parameter != nullptr ? parameter->get() : fallback;
}

/** Assigns a value kept inside the parameter's range; the host hears of it only when the value
    changes. Nothing happens without a parameter. */
inline void write (juce::AudioParameterInt* parameter, int value)
{
    if (parameter != nullptr)
        *parameter = juce::jlimit (parameter->getRange().getStart(), parameter->getRange().getEnd(), value);
}
} // namespace intparam
