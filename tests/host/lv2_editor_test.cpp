// The LV2's editor, opened as a user opens it: in jalv, a real LV2 host (on JACK's dummy driver,
// so no sound card is needed), and in the framework's LV2 hosting. Each window is read back from
// the screen and held to the reference picture of a fresh editor; in jalv, MIDI played into the
// plug-in moves its keyboard, and closing the window ends the host without an error.

#include "editor/fixture/IgnoreXErrors.h"
#include "host/DesktopProcess.h"
#include "host/HostedEditor.h"
#include "host/HostedPlugin.h"
#include "host/EditorOnScreen.h"
#include "host/PluginLocations.h"
#include "host/ScreenCapture.h"
#include "support/MessagePump.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Starts under a loaded machine; working ones take a second or two.
constexpr int startTimeoutMs = 30000;
constexpr int exitTimeoutMs = 20000;

// Right of the Standalone app's test window, below the top edge where jalv's window appears.
constexpr juce::Point<int> lv2EditorPlace { 1000, 60 };

// The MIDI played: middle C held for a quarter of every half second at 48 kHz, so the key is
// down in many of the pictures taken.
constexpr int sampleRate = 48000;
const juce::StringArray loopedNote { "sequencer", "24000", "0", "60", "12000" };

/** Sets environment variables for the programs a test starts, and puts them back after it. */
class ScopedEnvironment
{
public:
    ScopedEnvironment (std::initializer_list<std::pair<const char*, juce::String>> variables)
    {
        for (const auto& [name, value] : variables)
        {
            const auto* before = std::getenv (name);
            saved.emplace_back (name, before != nullptr ? std::optional<std::string> (before) : std::nullopt);
            setenv (name, value.toRawUTF8(), 1);
        }
    }

    ~ScopedEnvironment()
    {
        for (const auto& [name, before] : saved)
            if (before.has_value())
                setenv (name, before->c_str(), 1);
            else
                unsetenv (name);
    }

private:
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

/** Runs a short command to its end; true when it exits 0. */
bool run (const juce::String& program, const juce::StringArray& arguments)
{
    DesktopProcess command (program, arguments);
    return command.hasStarted() && command.waitForExit (startTimeoutMs) == std::optional<int> (0);
}

/** Lines of the host's output that report a fault. */
juce::StringArray faultsIn (const juce::File& log)
{
    juce::StringArray faults;

    for (const auto& line : juce::StringArray::fromLines (log.loadFileAsString()))
        for (const auto* word : { "error", "critical", "warning", "assert", "segmentation", "abort" })
            if (line.containsIgnoreCase (word))
                faults.addIfNotAlreadyThere (line);

    return faults;
}
} // namespace

TEST (Lv2Editor, ShowsInTheFrameworksLv2Host)
{
    ignoreXErrors();
    const auto reference = EditorOnScreen::reference();
    ASSERT_FALSE (reference.isNull());

    auto plugin = HostedPlugin::loadLv2();
    ASSERT_NE (plugin, nullptr);

    {
        HostedEditor editor (*plugin, lv2EditorPlace);
        ASSERT_TRUE (editor.isOpen());

        const auto found = EditorOnScreen::waitFor ([&] { return editor.screenBounds(); }, reference, startTimeoutMs);
        EXPECT_TRUE (found.difference.acceptable()) << found.difference.describe();
    }

    pumpPendingMessages();
    plugin.reset();
}

TEST (Lv2Editor, ShowsInJalvMovesWithMidiAndClosesCleanly)
{
    const auto reference = EditorOnScreen::reference();
    ASSERT_FALSE (reference.isNull());

    // A JACK server of this test's own, and jalv finding only the LV2 under test.
    const auto server = "zorbanel-" + juce::Uuid().toString();
    const ScopedEnvironment environment { { "JACK_DEFAULT_SERVER", server }, { "LV2_PATH", PluginLocations::lv2Folder() } };

    DesktopProcess jack ("jackd", { "--no-realtime", "--name", server, "-d", "dummy", "-r", juce::String (sampleRate), "-p", "512" },
                         testHome().getChildFile ("jackd.log"));
    ASSERT_TRUE (run ("jack_wait", { "--wait", "--timeout", "30" })) << "the JACK server starts";

    const auto log = testHome().getChildFile ("jalv.log");
    DesktopProcess jalv ("jalv.gtk3", { "--jack-name", "zorbanel", "--exact-jack-name", ZORBANEL_LV2_URI }, log);
    ASSERT_TRUE (jalv.hasStarted());

    const auto found = EditorOnScreen::waitFor ([&] { return jalv.windowBounds(); }, reference, startTimeoutMs);
    ASSERT_TRUE (found.difference.acceptable()) << "jalv's window shows the editor: " << found.difference.describe();

    // The keyboard as the fresh editor draws it, then as the plug-in plays the note.
    const auto keyboard = HostedEditor::layoutBounds ("keyboard");
    const auto idleKeyboard = reference.getClippedImage (keyboard);
    DesktopProcess sequencer ("jack_midiseq", loopedNote);
    // The sequencer's port comes up a moment after it starts.
    ASSERT_TRUE (pumpMessagesUntil ([] { return run ("jack_connect", { "sequencer:out", "zorbanel:in" }); }, startTimeoutMs))
        << "jalv takes MIDI";
    EXPECT_TRUE (pumpMessagesUntil ([&] { return ! PictureDifference::between (captureScreen (keyboard + found.origin), idleKeyboard).acceptable(); },
                                    startTimeoutMs))
        << "the played note moves the keyboard";

    ASSERT_TRUE (jalv.closeWindow());
    EXPECT_EQ (jalv.waitForExit (exitTimeoutMs), std::optional<int> (0)) << log.loadFileAsString();
    const auto faults = faultsIn (log);
    EXPECT_TRUE (faults.isEmpty()) << "jalv reports a fault:\n" << faults.joinIntoString ("\n");
    // The sequencer and then the server are asked to end as they go out of scope.
}
