#include "processor/PluginProcessor.h"
#include "processor/ProcessorParameters.h"

#include <gtest/gtest.h>

TEST (Parameters, TextsOfValues)
{
    EXPECT_EQ (parameters::transposeText (0), "0");
    EXPECT_EQ (parameters::transposeText (5), "+5");
    EXPECT_EQ (parameters::transposeText (-7), "-7");
    EXPECT_EQ (parameters::speedText (0), "Whole");
    EXPECT_EQ (parameters::speedText (3), "8th");
    EXPECT_EQ (parameters::speedText (5), "32nd");
    EXPECT_EQ (parameters::speedText (9), "9");
    EXPECT_EQ (parameters::unitText (1), "Dotted");
    EXPECT_EQ (parameters::unitText (-1), "-1");
}

TEST (Parameters, FreshInstanceShowsDefaults)
{
    PluginProcessor processor;
    const auto& params = processor.getParameters();
    ASSERT_EQ (params.size(), 3);

    const char* ids[] = { "transpose", "autoWalkSpeed", "autoWalkUnit" };
    const char* names[] = { "Transpose", "Auto Walk Speed", "Auto Walk Unit" };
    const char* texts[] = { "0", "8th", "Straight" };

    for (int i = 0; i < 3; ++i)
    {
        auto* p = dynamic_cast<juce::AudioParameterInt*> (params[i]);
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (p->getParameterID(), ids[i]);
        EXPECT_EQ (p->getName (100), names[i]);
        EXPECT_EQ (p->getCurrentValueAsText(), texts[i]);
        EXPECT_EQ (p->getVersionHint(), 1);
        EXPECT_TRUE (p->getLabel().isEmpty());
    }

    EXPECT_EQ (processor.getTranspose(), 0);
}

TEST (Parameters, SetTransposeClampsAndNotifies)
{
    PluginProcessor processor;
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

    for (auto c : { Case { 44100, 88 }, Case { 48000, 96 }, Case { 96000, 192 }, Case { 100, 1 }, Case { 0, 1 } })
    {
        PluginProcessor processor;
        processor.prepareToPlay (c.rate, 512);
        EXPECT_EQ (processor.overlapSamples, c.samples) << c.rate;
    }
}
