#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <vector>

/** Every value a parameter's listeners were told of, in order: a listener call is where the
    parameter takes its listener lock and where a host hears of a change. */
struct ParameterRecorder final : juce::AudioProcessorParameter::Listener
{
    void parameterValueChanged (int, float value) override { seen.push_back (value); }
    void parameterGestureChanged (int, bool) override {}

    std::vector<float> seen;
};
