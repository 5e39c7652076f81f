#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include <cstdlib>

// Every test runs with a message manager (parameters and async updates need one) and with the
// per-user configuration folder inside the build tree, so tests never touch the real home and
// test processes running side by side never share a settings file.
int main (int argc, char** argv)
{
    const auto home = juce::File (ZORBANEL_TEST_HOME).getChildFile (juce::Uuid().toString());
    home.createDirectory();
    setenv ("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);

    int result = 0;

    {
        juce::ScopedJuceInitialiser_GUI juce;
        testing::InitGoogleTest (&argc, argv);
        result = RUN_ALL_TESTS();
    }

    home.deleteRecursively();
    return result;
}
