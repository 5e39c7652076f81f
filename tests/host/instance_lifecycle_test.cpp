// Hundreds of instances come and go in one host process, as in a long session: each must take
// with it everything it started (timers, posted calls, listener entries, open files, threads)
// and leave the settings file holding the last change made. Built with AddressSanitizer, a
// callback that reaches a deleted instance or editor stops the run, and LeakSanitizer checks the
// heap when the process ends.

#include "editor/fixture/IgnoreXErrors.h"
#include "host/HostedEditor.h"
#include "host/HostedPlugin.h"
#include "host/ProcessResources.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

using Sent = HostedPlugin::Sent;

namespace
{
#ifndef ZORBANEL_LIFECYCLE_CYCLES
 #define ZORBANEL_LIFECYCLE_CYCLES 300
#endif
constexpr int cycles = ZORBANEL_LIFECYCLE_CYCLES;

// Every cycle processes MIDI; some open the editor, and of those some click the test tone or
// MIDI-learn a controller. The first cycle does everything, so that whatever the plug-in or the
// framework sets up once for good is in place before the counting starts.
constexpr int editorEvery = 6;
constexpr int toneEvery = 18;
constexpr int learnEvery = 30;

// Longer than the plug-in's slowest timer period (50 ms), so a timer left running comes due.
constexpr int timersComeDueMs = 120;
constexpr int threadsSettleMs = 2000;

// Bounds on waiting for a click to travel through the X server; a working run stays far below.
constexpr int clickAttempts = 3;
constexpr int clickTimeoutMs = 4000;

constexpr int learntController = 7;
// Controller value 100: 100 × 48 / 127 − 24 semitones, out of a range of 48. Read as a value:
// the framework's LV2 hosting shows the number without its sign.
constexpr int transposeAfterLearning = 13;
constexpr int transposeRange = 48;

struct Plan
{
    bool editor, tone, learn;
};

Plan planFor (int cycle)
{
    const bool tone = cycle % toneEvery == 0, learn = cycle % learnEvery == 0;
    return { tone || learn || cycle % editorEvery == 0, tone, learn };
}

juce::MidiMessage on (int note) { return juce::MidiMessage::noteOn (1, note, (juce::uint8) 100); }
juce::MidiMessage off (int note) { return juce::MidiMessage::noteOff (1, note); }

/** A walk (60, then 64) and a snap key (40) below the range, which tells listeners of the key map. */
const std::vector<Sent> walkAndSnap { { 0, 0, on (60) }, { 1, 0, on (64) }, { 2, 0, on (40) },
                                      { 2, 200, off (40) }, { 3, 0, off (64) }, { 3, 0, off (60) } };
constexpr int walkBlocks = 5;

bool sendsNotes (const std::vector<Sent>& sent)
{
    return std::any_of (sent.begin(), sent.end(), [] (const Sent& s) { return s.message.isNoteOn(); });
}

/** The settings file as the plug-in left it: its text and the moment it was last written. */
struct SettingsOnDisk
{
    juce::String text;
    std::filesystem::file_time_type written;

    static std::filesystem::path path()
    {
        // The test's private configuration folder, which the hosted plug-in uses too.
        const auto home = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
        return std::filesystem::path (home.toStdString()) / "Brindlecap" / "Zorbanel" / "settings.xml";
    }

    static SettingsOnDisk read()
    {
        std::error_code missing;
        return { juce::File (path().string()).loadFileAsString(), std::filesystem::last_write_time (path(), missing) };
    }

    bool operator== (const SettingsOnDisk& other) const { return text == other.text && written == other.written; }

    std::optional<bool> testTone() const
    {
        const auto xml = juce::parseXML (text);
        auto* synth = xml != nullptr ? xml->getChildByName ("Synth") : nullptr;
        return synth != nullptr ? std::optional<bool> (synth->getBoolAttribute ("enabled")) : std::nullopt;
    }

    int windowWidth() const
    {
        const auto xml = juce::parseXML (text);
        auto* size = xml != nullptr ? xml->getChildByName ("WindowSize") : nullptr;
        return size != nullptr ? size->getIntAttribute ("width", -1) : -1;
    }
};

juce::Point<int> centreOf (const juce::String& element)
{
    return HostedEditor::layoutBounds (element).getCentre();
}

/** Clicks until the condition holds; a click lost before the window was up is made again. */
bool clickUntil (const std::function<void()>& clicks, const std::function<bool()>& done)
{
    for (int attempt = 0; attempt < clickAttempts; ++attempt)
    {
        clicks();

        if (pumpMessagesUntil (done, clickTimeoutMs))
            return true;
    }

    return false;
}

/** Clicks the test-tone button; true once the settings file holds the new choice. */
bool toggleTestTone (HostedEditor& editor, bool toneNow)
{
    return clickUntil (
        [&] { editor.click (centreOf ("test_tone"), ScreenPointer::Button::left); },
        [&] { return SettingsOnDisk::read().testTone() == ! toneNow; });
}

/** Arms MIDI learn from the transpose value's menu and moves a controller; true once it moves
    the transpose. */
bool learnController (HostedEditor& editor, juce::AudioPluginInstance& plugin)
{
    auto* transpose = HostedPlugin::findParameter (plugin, "Transpose");

    if (transpose == nullptr)
        return false;

    // The menu opens under the value: a gap of 2, a padding of 4, then rows 24 high, the first
    // one "MIDI Learn".
    const auto value = HostedEditor::layoutBounds ("transpose_slider");
    const juce::Point<int> firstRow { value.getCentreX(), value.getBottom() + 2 + 4 + 24 / 2 };
    const std::vector<Sent> controller { { 0, 0, juce::MidiMessage::controllerEvent (1, learntController, 100) } };

    return clickUntil (
        [&]
        {
            editor.click (value.getCentre(), ScreenPointer::Button::right);
            pumpMessagesFor (timersComeDueMs);
            editor.click (firstRow, ScreenPointer::Button::left);
        },
        [&]
        {
            HostedPlugin::play (plugin, controller, 1);
            return juce::roundToInt (transpose->getValue() * transposeRange) - transposeRange / 2 == transposeAfterLearning;
        });
}

/** Fails the test when the process holds more or fewer files or threads than at the baseline. */
void expectSameResources (const ProcessResources& baseline, const ProcessResources& now)
{
    EXPECT_EQ (now.openFiles.size(), baseline.openFiles.size())
        << "open now:\n" << now.describeOpenFiles() << "open at the start:\n" << baseline.describeOpenFiles();
    EXPECT_EQ (now.threads, baseline.threads);
    EXPECT_FALSE (now.holdsFile (SettingsOnDisk::path().string())) << "the settings file is left open";
}

/** The cycles, each on an instance the function makes; MIDI learn among them when asked. */
void liveThroughCycles (const std::function<std::unique_ptr<juce::AudioPluginInstance>()>& createInstance, bool withMidiLearn)
{
    bool toneOn = true; // a fresh machine has the test tone on
    std::optional<ProcessResources> baseline;

    for (int cycle = 0; cycle < cycles; ++cycle)
    {
        SCOPED_TRACE ("cycle " + std::to_string (cycle));
        const auto plan = planFor (cycle);

        auto plugin = createInstance();
        ASSERT_NE (plugin, nullptr);

        if (plan.editor)
        {
            HostedEditor editor (*plugin);
            ASSERT_TRUE (editor.isOpen());
            pumpMessagesFor (timersComeDueMs);

            if (plan.tone || plan.learn)
            {
                ASSERT_TRUE (editor.canClick()) << "the X server takes test input";
            }

            if (plan.tone)
            {
                ASSERT_TRUE (toggleTestTone (editor, toneOn)) << "the test-tone click is saved at once";
                toneOn = ! toneOn;
            }

            if (plan.learn && withMidiLearn)
            {
                ASSERT_TRUE (learnController (editor, *plugin)) << "the learnt controller moves the transpose";
            }

            // The open editor hears of the snap key; its window closes at the end of this scope.
            EXPECT_TRUE (sendsNotes (HostedPlugin::play (*plugin, walkAndSnap, walkBlocks)));
        }

        // The closed editor no longer hears of key-map changes.
        float loudest = 0.0f;
        EXPECT_TRUE (sendsNotes (HostedPlugin::play (*plugin, walkAndSnap, walkBlocks, &loudest)));
        EXPECT_EQ (loudest > 0.0f, toneOn) << "the walked notes sound exactly while the test tone is on";

        plugin.reset();

        // Whatever the instance left behind (a timer, a posted call, a write) runs now.
        const auto written = SettingsOnDisk::read();
        pumpPendingMessages();

        if (plan.editor)
            pumpMessagesFor (timersComeDueMs);

        EXPECT_TRUE (SettingsOnDisk::read() == written) << "nothing writes the settings after the instance is gone";
        EXPECT_EQ (written.testTone(), std::optional<bool> (toneOn)) << "the last choice is kept";
        EXPECT_EQ (written.windowWidth(), 800);

        if (! baseline.has_value())
        {
            baseline = ProcessResources::now();
        }
        else
        {
            // A thread told to stop can take a moment to end, more so under the sanitizers; one
            // that outlives its instance never ends, so waiting a little still catches it.
            pumpMessagesUntil ([&] { return ProcessResources::now().sameCountsAs (*baseline); }, threadsSettleMs);
            expectSameResources (*baseline, ProcessResources::now());
        }

        if (testing::Test::HasFailure())
            break;
    }
}
} // namespace

TEST (HostedVst3Lifecycle, HundredsOfInstancesLeaveNothingBehind)
{
    ignoreXErrors();

    juce::PluginDescription description;
    ASSERT_NE (HostedPlugin::loadVst3 (&description), nullptr) << "the VST3 bundle loads";
    pumpPendingMessages();

    liveThroughCycles ([&] { return HostedPlugin::createVst3 (description); }, true);
}

// The same session with the framework's LV2 hosting, whose instances also carry the plug-in's
// LV2 UI and its own message handling. Through this host the learnt controller's transpose is
// not seen to arrive (the plug-in does send it: Lv2Instance.ALearntController...), so the
// session leaves MIDI learn out until that is understood.
#if JUCE_PLUGINHOST_LV2
TEST (HostedLv2Lifecycle, HundredsOfInstancesLeaveNothingBehind)
{
    ignoreXErrors();

    juce::PluginDescription description;
    ASSERT_NE (HostedPlugin::loadLv2 (&description), nullptr) << "the LV2 bundle loads";
    const auto format = HostedPlugin::lv2Format();
    pumpPendingMessages();

    liveThroughCycles ([&] { return HostedPlugin::create (*format, description); }, false);
}
#endif
