#include "processor/ProcessorParameters.h"

namespace parameters
{
namespace
{
    juce::String tableTextOr (int value, std::initializer_list<const char*> texts)
    {
        if (value >= 0 && value < (int) texts.size())
            return *(texts.begin() + value);

        return juce::String (value);
    }

    /** An integer parameter a host shows as steps: the framework's is continuous to a host
        (no VST3 step count, no LV2 scale points), which a knob of six note lengths is not. */
    class SteppedInt final : public juce::AudioParameterInt
    {
    public:
        using AudioParameterInt::AudioParameterInt;
        bool isDiscrete() const override { return true; }
    };

    std::unique_ptr<juce::AudioParameterInt> makeInt (const char* id, const char* name, int min, int max, int def,
                                                      juce::String (*text) (int))
    {
        // Hosts may ask for a maximum length; our texts are short, so it is ignored.
        auto attributes = juce::AudioParameterIntAttributes().withStringFromValueFunction (
            [text] (int value, int) { return text (value); });

        return std::make_unique<SteppedInt> (juce::ParameterID { id, 1 }, name, min, max, def, attributes);
    }

    std::unique_ptr<juce::AudioParameterBool> makeSwitch (const char* id, const char* name)
    {
        return std::make_unique<juce::AudioParameterBool> (juce::ParameterID { id, 1 }, name, false);
    }
} // namespace

juce::String transposeText (int value)
{
    return value >= 1 ? "+" + juce::String (value) : juce::String (value);
}

juce::String speedText (int value)
{
    return tableTextOr (value, { "Whole", "Half", "Quarter", "8th", "16th", "32nd" });
}

juce::String unitText (int value)
{
    return tableTextOr (value, { "Straight", "Dotted", "Triplet" });
}

juce::AudioProcessorValueTreeState::ParameterLayout createLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    layout.add (makeInt (transposeId, "Transpose", transposeMin, transposeMax, transposeDefault, transposeText));
    layout.add (makeInt (autoWalkSpeedId, "Auto Walk Speed", speedMin, speedMax, speedDefault, speedText));
    layout.add (makeInt (autoWalkUnitId, "Auto Walk Unit", unitMin, unitMax, unitDefault, unitText));
    layout.add (makeSwitch (autoWalkEnabledId, "Auto Walk"));
    layout.add (makeSwitch (leadModeId, "Synth Lead Mode"));
    layout.add (makeSwitch (modWheelToVelId, "Mod Wheel to Velocity"));
    return layout;
}
} // namespace parameters
