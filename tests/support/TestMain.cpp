#include "support/TestHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Every test runs with a message manager (parameters and async updates need one) and with a
// folder of its own in the build tree, so tests never touch the real home and test processes
// running side by side never share a file.
namespace
{
juce::File home;
} // namespace

juce::File testHome()
{
    return home;
}

int main (int argc, char** argv)
{
    home = juce::File (ZORBANEL_TEST_HOME).getChildFile (juce::Uuid().toString());
    home.createDirectory();
    keepSettingsInTestHome();

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
