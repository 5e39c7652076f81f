// The Standalone app, the binary the package installs as `zorbanel` and puts in the desktop
// menu, run as a user runs it: started on its own with no audio device, its window read back from
// the screen and played with the pointer, then ended the two ways a desktop ends an app. Whatever
// the user changed must be there at the next start.

#include "host/EditorOnScreen.h"
#include "host/ScreenCapture.h"
#include "host/ScreenPointer.h"
#include "host/DesktopProcess.h"
#include "support/MessagePump.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
// A cold start of the app under a loaded machine; a working one takes a second or two.
constexpr int startTimeoutMs = 30000;
constexpr int exitTimeoutMs = 20000;
constexpr int closeRetryMs = 2000;
// Time for the app to take a click from its event queue: a signal sent after it does not wait
// for the queue.
constexpr int clickTakenMs = 300;

// Away from where other tests running beside this one put their windows (the top-left corner
// and the lower right), so that the pictures and clicks are of this window alone.
constexpr int windowX = 60, windowY = 560;

// Points of the layout's design canvas, which the app shows at its size.
const juce::Point<int> whiteKey { 520, 365 };
const juce::Point<int> tripletButton { 458, 226 };
constexpr int tripletUnit = 2;

// Where the pointer waits while the window comes up: outside it, so that no control under the
// pointer is drawn hovered in the picture (the last run's clicks leave it on the window's place).
constexpr juce::Point<int> pointerAway { 5, 1075 };

enum class Ending
{
    closeWindow,
    terminate
};

juce::String appPath()
{
    return juce::SystemStats::getEnvironmentVariable ("ZORBANEL_STANDALONE", ZORBANEL_STANDALONE);
}

/** The app's own settings file, where it keeps the plug-in's state between starts: the
    framework's app keeps it as ~/.config/<app name>.settings. */
juce::File appSettingsFile()
{
    return juce::File ("~/.config/Zorbanel.settings");
}

/** The app's settings as a user's earlier run left them, holding only where its window was. */
void placeWindow()
{
    const auto file = appSettingsFile();
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PROPERTIES>\n  <VALUE name=\"windowX\" val=\""
                          + juce::String (windowX) + "\"/>\n  <VALUE name=\"windowY\" val=\"" + juce::String (windowY)
                          + "\"/>\n</PROPERTIES>\n");
}

/** The plug-in's Auto Walk Unit in the state the app saved, or -1. */
int savedAutoWalkUnit()
{
    const auto settings = juce::parseXML (appSettingsFile());

    if (settings == nullptr)
        return -1;

    for (auto* value : settings->getChildWithTagNameIterator ("VALUE"))
        if (value->getStringAttribute ("name") == "filterState")
        {
            juce::MemoryBlock data;
            data.fromBase64Encoding (value->getStringAttribute ("val"));

            if (const auto state = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize()))
                if (auto* parameters = state->getChildByName ("Parameters"))
                    if (auto* unit = parameters->getChildByAttribute ("id", "autoWalkUnit"))
                        return unit->getIntAttribute ("value", -1);
        }

    return -1;
}

/** Closes the app's window as a window manager does, as often as it takes (a window just shown
    may not hear it yet); the exit status once the app ends. */
std::optional<int> closeAndWait (DesktopProcess& app)
{
    std::optional<int> status;
    pumpMessagesUntil ([&]
                       {
                           app.closeWindow();
                           status = app.waitForExit (closeRetryMs);
                           return status.has_value();
                       },
                       exitTimeoutMs);
    return status;
}

std::string endingName (const testing::TestParamInfo<Ending>& info)
{
    return info.param == Ending::closeWindow ? "ClosedByItsWindow" : "EndedBySigterm";
}

class StandaloneAppRun : public testing::TestWithParam<Ending>
{
};
} // namespace

TEST_P (StandaloneAppRun, ShowsTheEditorPlaysAndKeepsAChangeForTheNextStart)
{
    const auto reference = EditorOnScreen::reference();
    ASSERT_FALSE (reference.isNull());
    placeWindow();

    ScreenPointer pointer;
    ASSERT_TRUE (pointer.isAvailable()) << "the X server takes test input";
    pointer.moveTo (pointerAway);

    {
        DesktopProcess app (appPath());
        ASSERT_TRUE (app.hasStarted()) << appPath();

        const auto shown = EditorOnScreen::waitFor ([&] { return app.windowBounds(); }, reference, startTimeoutMs);
        ASSERT_TRUE (shown.difference.acceptable()) << "the window shows a fresh editor: " << shown.difference.describe();

        // A key of the on-screen keyboard played. With no audio device the framework's app never
        // runs the plug-in's processing, so the key is not drawn down; the app must take it and
        // go on.
        pointer.click (shown.origin + whiteKey, ScreenPointer::Button::left);

        // The feel of the walk changes to triplets, which the app must save.
        pointer.click (shown.origin + tripletButton, ScreenPointer::Button::left);
        pumpMessagesFor (clickTakenMs);

        if (GetParam() == Ending::closeWindow)
        {
            EXPECT_EQ (closeAndWait (app), std::optional<int> (0)) << "the app ends normally";
        }
        else
        {
            app.terminate();
            EXPECT_EQ (app.waitForExit (exitTimeoutMs), std::optional<int> (0)) << "the app ends normally";
        }
    }

    EXPECT_EQ (savedAutoWalkUnit(), tripletUnit) << "the app saved the change";

    // The next start restores it: ended again without a change, the app saves what it restored.
    DesktopProcess next (appPath());
    ASSERT_TRUE (next.hasStarted());
    ASSERT_TRUE (pumpMessagesUntil ([&] { return ! next.windowBounds().isEmpty(); }, startTimeoutMs));
    EXPECT_EQ (closeAndWait (next), std::optional<int> (0));
    EXPECT_EQ (savedAutoWalkUnit(), tripletUnit) << "the next start kept the change";
}

INSTANTIATE_TEST_SUITE_P (Endings, StandaloneAppRun, testing::Values (Ending::closeWindow, Ending::terminate), endingName);
