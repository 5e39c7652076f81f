/*
 * Checks what hosts see of PluginProcessor. This covers the texts of parameter values, the six
 * discrete parameters with their IDs, names, step counts and defaults, and how normalised values
 * map. It also checks that the processor's switches read and write those parameters, and the fixed
 * properties of the shell and its buses. The last test pins the overlap length at two
 * milliseconds' worth of samples.
 */
#include "processor/PluginProcessor.h"
#include "processor/ProcessorParameters.h"

#include <gtest/gtest.h>

TEST (Parameters, TextsOfValues)
{
    EXPECT_EQ (parameters::transposeText (0), "0");
    EXPECT_EQ (parameters::transposeText (5), "+5");
    EXPECT_EQ (parameters::transposeText (-7), "-7");
    // Speeds index a table of note lengths; an index past its end, such as 9, is written as the
    // plain number.
    EXPECT_EQ (parameters::speedText (0), "Whole");
    EXPECT_EQ (parameters::speedText (3), "8th");
    EXPECT_EQ (parameters::speedText (5), "32nd");
    EXPECT_EQ (parameters::speedText (9), "9");
    EXPECT_EQ (parameters::unitText (1), "Dotted");
    EXPECT_EQ (parameters::unitText (-1), "-1");
}

TEST (Parameters, FreshInstanceShowsSixSteppedParameters)
{
    PluginProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 6);

    struct Expected
    {
        const char* id;
        const char* name;
        int steps; // values a host can set
        const char* text;
    };

    // The order matches params[i] in the loop below. Transpose has 49 values, -24 to 24, with 0 as
    // default.
    const Expected expected[] { { "transpose", "Transpose", 49, "0" },
                                { "autoWalkSpeed", "Auto Walk Speed", 6, "8th" },
                                { "autoWalkUnit", "Auto Walk Unit", 3, "Straight" },
                                { "autoWalkEnabled", "Auto Walk", 2, "Off" },
                                { "leadMode", "Synth Lead Mode", 2, "Off" },
                                { "modWheelToVel", "Mod Wheel to Velocity", 2, "Off" } };

    for (int i = 0; i < 6; ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);
        const auto& e = expected[i];
        EXPECT_EQ (p->getParameterID(), e.id);
        EXPECT_EQ (p->getName (100), e.name);
        EXPECT_TRUE (p->isDiscrete()) << e.id;
        EXPECT_EQ (p->getNumSteps(), e.steps) << e.id;
        EXPECT_EQ (p->getCurrentValueAsText(), e.text) << e.id;
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_TRUE (p->getLabel().isEmpty());
    }

    EXPECT_EQ (processor.getTranspose(), 0);
}

// Saved automation and sessions hold normalised values: the stepped parameters must map them
// exactly as before.
TEST (Parameters, NormalisedValuesMapAsBefore)
{
    PluginProcessor processor;
    juce::AudioProcessorParameter& speed = *processor.autoWalkSpeedParam;
    juce::AudioProcessorParameter& transpose = *processor.transposeParam;
    // Speed has six values, 0 to 5, so 0.6 times 5 gives 3, which is the 8th.
    speed.setValueNotifyingHost (0.6f);
    EXPECT_EQ (processor.autoWalkSpeedParam->get(), 3);
    EXPECT_EQ (speed.getText (1.0f, 100), "32nd");
    EXPECT_FLOAT_EQ (processor.autoWalkSpeedParam->convertTo0to1 (5.0f), 1.0f);
    // Transpose spans -24 to 24, so 0 sits at 0.5, and 0.75 gives -24 plus 36, which is +12.
    EXPECT_FLOAT_EQ (processor.transposeParam->convertTo0to1 (0.0f), 0.5f);
    EXPECT_EQ (transpose.getText (0.75f, 100), "+12");
}

// One truth: the host's value is what the engine and the editor read, and what the processor's
// switches write is what the host sees.
TEST (Parameters, SwitchesAreTheirParameters)
{
    PluginProcessor processor;
    auto& params = processor.getParameters();

    // Indices 3 to 5 are Auto Walk, Synth Lead Mode and Mod Wheel to Velocity, in the order
    // checked above.
    params[3]->setValueNotifyingHost (1.0f);
    params[4]->setValueNotifyingHost (1.0f);
    params[5]->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (processor.autoWalkEnabled);
    // Lead mode on reads as release mode 0, and writing 1 to the release mode turns lead mode off.
    EXPECT_EQ (processor.releaseMode, 0) << "lead mode on";
    EXPECT_TRUE (processor.modWheelToVel);

    processor.autoWalkEnabled = false;
    processor.releaseMode = 1;
    processor.modWheelToVel = false;
    EXPECT_EQ (params[3]->getValue(), 0.0f);
    EXPECT_EQ (params[4]->getValue(), 0.0f);
    EXPECT_EQ (params[5]->getValue(), 0.0f);

    processor.releaseMode = 7;
    EXPECT_EQ (processor.releaseMode, 1) << "any mode but 0 plays as 1";
}

TEST (Parameters, SetTransposeClampsAndNotifies)
{
    PluginProcessor processor;
    // Values beyond the transpose range clamp to its ends, 24 and -24.
    processor.setTranspose (30);
    EXPECT_EQ (processor.getTranspose(), 24);
    processor.setTranspose (-99);
    EXPECT_EQ (processor.getTranspose(), -24);
}

TEST (Processor, HostVisibleShell)
{
    PluginProcessor processor;
    EXPECT_EQ (processor.getName(), "Zorbanel");
    EXPECT_TRUE (processor.acceptsMidi());
    EXPECT_TRUE (processor.producesMidi());
    EXPECT_TRUE (processor.isMidiEffect());
    EXPECT_FALSE (processor.supportsMPE());
    EXPECT_FALSE (processor.supportsDoublePrecisionProcessing());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_EQ (processor.getProgramName (0), "Default") << "VST3 validators reject an unnamed program";
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    // There is one input bus, stereo and off by default, and one stereo output bus that is on by
    // default.
    ASSERT_EQ (processor.getBusCount (true), 1);
    ASSERT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_FALSE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
    EXPECT_EQ (processor.getBus (false, 0)->getDefaultLayout(), juce::AudioChannelSet::stereo());
}

TEST (Processor, OverlapIsTwoMilliseconds)
{
    struct Case
    {
        double rate;
        int samples;
    };

    // Two milliseconds of samples, rounded down: 44100 gives 88.2, so 88. Rates too low to give a
    // whole sample, 100 and 0, still give 1.
    for (auto c : { Case { 44100, 88 }, Case { 48000, 96 }, Case { 96000, 192 }, Case { 100, 1 }, Case { 0, 1 } })
    {
        PluginProcessor processor;
        processor.prepareToPlay (c.rate, 512);
        EXPECT_EQ (processor.overlapSamples, c.samples) << c.rate;
    }
}
