// A host recording automation in touch or latch mode records a parameter only between the
// plug-in's begin and end of a gesture. The built VST3 is hosted, its editor clicked and dragged
// through the X server as a user would, and the host's own parameter objects are listened to.

#include "editor/fixture/IgnoreXErrors.h"
#include "host/HostedEditor.h"
#include "host/HostedPlugin.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
constexpr int eventsArriveMs = 4000;  // a bound on the X server and the message loop; far above a working run
constexpr int doubleClickGapMs = 100; // well inside the framework's double-click time

/** What the host hears of one parameter: "(" a gesture begins, "v" the value changes, ")" it ends. */
struct HostRecording : juce::AudioProcessorParameter::Listener
{
    explicit HostRecording (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostRecording() override { parameter.removeListener (this); }

    void parameterValueChanged (int, float) override { events += "v"; }
    void parameterGestureChanged (int, bool starting) override { events += starting ? "(" : ")"; }

    bool oneGestureAroundTheChanges() const
    {
        return events.size() >= 3 && events.front() == '(' && events.back() == ')'
               && events.substr (1, events.size() - 2).find_first_not_of ('v') == std::string::npos;
    }

    juce::AudioProcessorParameter& parameter;
    std::string events;
};

juce::Point<int> centreOf (const juce::String& element)
{
    return HostedEditor::layoutBounds (element).getCentre();
}
} // namespace

TEST (HostedVst3Gestures, EveryValueTheEditorWritesIsOneGesture)
{
    ignoreXErrors();
    auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    HostedEditor editor (*plugin);
    ASSERT_TRUE (editor.isOpen());

    if (! editor.canClick())
        GTEST_SKIP() << "no X test extension to click with";

    editor.setWidth (800);
    pumpMessagesFor (200); // the window is up and painted

    const auto value = centreOf ("transpose_slider");

    struct Case
    {
        const char* what;
        const char* parameter;
        std::function<void()> act;
    };

    const Case cases[] = {
        { "plus", "Transpose", [&] { editor.click (centreOf ("transpose_inc"), ScreenPointer::Button::left); } },
        { "minus", "Transpose", [&] { editor.click (centreOf ("transpose_dec"), ScreenPointer::Button::left); } },
        { "a drag up over several steps", "Transpose", [&] { editor.drag (value, value - juce::Point<int> (0, 45), 9); } },
        { "a double-click reset", "Transpose",
          [&]
          {
              editor.click (value, ScreenPointer::Button::left);
              pumpMessagesFor (doubleClickGapMs);
              editor.click (value, ScreenPointer::Button::left);
          } },
        { "a note length", "Auto Walk Speed", [&] { editor.click (centreOf ("speed_16th"), ScreenPointer::Button::left); } },
        { "a note length slid across the buttons", "Auto Walk Speed",
          [&] { editor.drag (centreOf ("speed_whole"), centreOf ("speed_8th"), 12); } },
        { "a feel", "Auto Walk Unit", [&] { editor.click (centreOf ("dotted"), ScreenPointer::Button::left); } },
    };

    for (const auto& c : cases)
    {
        auto* parameter = HostedPlugin::findParameter (*plugin, c.parameter);
        ASSERT_NE (parameter, nullptr) << c.parameter;
        HostRecording host (*parameter);

        c.act();
        EXPECT_TRUE (pumpMessagesUntil ([&host] { return host.events.find (')') != std::string::npos; }, eventsArriveMs))
            << c.what << ": no gesture ended";
        pumpMessagesFor (doubleClickGapMs); // anything that would follow the end
        EXPECT_TRUE (host.oneGestureAroundTheChanges()) << c.what << ": " << host.events;
    }
}
