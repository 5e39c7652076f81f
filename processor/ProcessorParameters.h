#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The host parameters: IDs, ranges, defaults and the texts a host shows for them. The three
    stepped ones come first, as older versions had only those; the three switches follow. */
namespace parameters
{
inline constexpr const char* transposeId = "transpose";
inline constexpr const char* autoWalkSpeedId = "autoWalkSpeed";
inline constexpr const char* autoWalkUnitId = "autoWalkUnit";
inline constexpr const char* autoWalkEnabledId = "autoWalkEnabled";
inline constexpr const char* leadModeId = "leadMode";
inline constexpr const char* modWheelToVelId = "modWheelToVel";

inline constexpr int transposeMin = -24, transposeMax = 24, transposeDefault = 0;
inline constexpr int speedMin = 0, speedMax = 5, speedDefault = 3;
inline constexpr int unitMin = 0, unitMax = 2, unitDefault = 0;

juce::String transposeText (int value);
juce::String speedText (int value);
juce::String unitText (int value);

juce::AudioProcessorValueTreeState::ParameterLayout createLayout();
} // namespace parameters
