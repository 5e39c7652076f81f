/*
 * Drives the editor's controls with synthetic mouse events and checks what each one writes into
 * the processor. The controls covered are the transpose drag, buttons, Ctrl-click and
 * double-click, the speed and feel radio groups, the wheels, the toggles, the test-tone setting,
 * the on-screen keyboard and the range handles. HostNotifications listens to one parameter and
 * logs each value change and each gesture start and end as one string. Tests use that log to
 * require that an edit made on screen reaches the host inside exactly one gesture. Each case
 * builds a fresh EditorFixture, and tick lets the panel catch up with processor state before it is
 * read.
 */
#include "fixture/EditorFixture.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

namespace
{
/** Counts the host notifications of one parameter. */
struct HostNotifications : juce::AudioProcessorParameter::Listener
{
    // It registers in the constructor and unregisters in the destructor, so it must not outlive
    // the parameter it watches.
    explicit HostNotifications (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostNotifications() override { parameter.removeListener (this); }
    void parameterValueChanged (int, float) override
    {
        ++count;
        events += "v";
    }

    void parameterGestureChanged (int, bool starting) override
    {
        gestures.push_back (starting);
        events += starting ? "(" : ")";
    }

    /** Every change inside one gesture, as a host in touch or latch mode records it. */
    bool oneGestureAroundTheChanges() const
    {
        // For example "(vv)" passes, while "()" fails the length check and "(v)(v)" fails because
        // a bracket sits inside. At least one value change is therefore required.
        return events.size() >= 3 && events.front() == '(' && events.back() == ')'
               && events.substr (1, events.size() - 2).find_first_not_of ('v') == std::string::npos;
    }

    juce::AudioProcessorParameter& parameter;
    int count = 0;
    std::vector<bool> gestures; ///< true for each start, false for each end
    std::string events;         ///< "(" a gesture starts, "v" the value changes, ")" the gesture ends
};

juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> at, juce::ModifierKeys mods = {}, int clicks = 1)
{
    return syntheticMouseEvent (c, at, mods, clicks);
}
} // namespace

TEST (ControlWiring, ASpeedButtonSwitchesTheAutoWalkOnAndSelectsOnlyItself)
{
    EditorFixture f;
    f.tick();
    ASSERT_FALSE (f.processor.autoWalkEnabled);

    // One click does two things: it selects the 16th length, which is value 4, and it turns the
    // auto walk on.
    clickComponent (f.element ("speed_16th"));
    EXPECT_TRUE (f.processor.autoWalkEnabled);
    EXPECT_EQ (f.processor.autoWalkSpeedParam->get(), 4);

    for (const auto* name : { "speed_whole", "speed_half", "speed_quarter", "speed_8th", "speed_32nd" })
        EXPECT_FALSE (f.element (name).toggleState) << name;

    EXPECT_TRUE (f.element ("speed_16th").toggleState);

    // The auto_walk toggle takes its state from the processor, so it shows the change only after a
    // tick.
    f.tick();
    EXPECT_TRUE (f.element ("auto_walk").toggleState) << "the panel shows the walk on at the next tick";

    clickComponent (f.element ("triplet"));
    // The triplet feel is unit value 2, and selecting it deselects straight in the same group.
    EXPECT_EQ (f.processor.autoWalkUnitParam->get(), 2);
    EXPECT_TRUE (f.element ("triplet").toggleState);
    EXPECT_FALSE (f.element ("straight").toggleState);
}

TEST (ControlWiring, TheRadioSlideStepsThroughTheButtonsItCrosses)
{
    EditorFixture f;
    auto& first = f.element ("speed_whole");
    std::vector<int> seen;
    auto* speed = f.processor.autoWalkSpeedParam;

    // The slide must start with a press on the group; each later drag selects the button under the
    // pointer.
    first.mouseDown (eventOn (first, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    seen.push_back (speed->get());

    // Across to "speed_8th", a few units at a time, as the pointer moves.
    const auto target = f.element ("speed_8th").getBounds().getCentreX() - first.getX();

    // Moving 5 units per event is fine enough that no button is jumped over.
    for (float x = 10.0f; x <= (float) target; x += 5.0f)
    {
        first.mouseDrag (eventOn (first, { x, 10.0f }, juce::ModifierKeys::leftButtonModifier));

        if (seen.back() != speed->get())
            seen.push_back (speed->get());
    }

    // A value is recorded only when it changes, so 0, 1, 2, 3 shows that every button from whole
    // to 8th was selected in turn.
    EXPECT_EQ (seen, (std::vector<int> { 0, 1, 2, 3 }));
    EXPECT_TRUE (f.element ("speed_8th").toggleState);

    // Dragging above every button and releasing there keeps the last button crossed instead of
    // clearing the choice.
    first.mouseDrag (eventOn (first, { 10.0f, -200.0f }, juce::ModifierKeys::leftButtonModifier));
    first.mouseUp (eventOn (first, { 10.0f, -200.0f }));
    EXPECT_EQ (speed->get(), 3) << "released outside every button";
    EXPECT_TRUE (f.element ("speed_8th").toggleState);

    // Without a press on the group a drag does nothing.
    first.mouseDrag (eventOn (first, { 10.0f, 10.0f }, juce::ModifierKeys::leftButtonModifier));
    // The release ended the slide, so this drag from over the first button changes nothing.
    EXPECT_EQ (speed->get(), 3);
}

TEST (ControlWiring, TransposeDragsOneStepPerTenUnits)
{
    struct Case
    {
        float up;
        bool shift;
        int expected;
        const char* text;
    };

    // Each 10 units up is one step: 25 gives +2 and 9 gives 0. 300 and -1000 clamp at +24 and -24.
    // Shift makes the drag finer, so 25 units give no step and -95 gives only -2.
    const Case cases[] = { { 25.0f, false, 2, "+2" },  { 25.0f, true, 0, "0" },     { 300.0f, false, 24, "+24" },
                           { -25.0f, false, -2, "-2" }, { -95.0f, true, -2, "-2" }, { -1000.0f, false, -24, "-24" },
                           { 9.0f, false, 0, "0" } };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto& value = f.element ("transpose_slider");
        Pointer pointer (value);
        pointer.press ({ 20.0f, 12.0f });
        pointer.dragBy (0.0f, -c.up, c.shift ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys());
        pointer.release();

        EXPECT_EQ (f.processor.getTranspose(), c.expected) << c.up << (c.shift ? " with Shift" : "");
        EXPECT_EQ (value.textContent, c.text) << c.up;

        // The pointer is released, so this further drag must leave the value where the case ended.
        pointer.dragBy (0.0f, -100.0f);
        EXPECT_EQ (f.processor.getTranspose(), c.expected) << "no drag after the release";
    }
}

TEST (ControlWiring, PlusAndMinusStopAtTheLimitsWithoutWriting)
{
    struct Case
    {
        const char* button;
        int start, expected, notifications;
        const char* text;
    };

    // At a limit the button neither moves the value nor notifies the host. Inside the range one
    // click is one step and exactly one notification, for example 3 becomes +4.
    const Case cases[] = { { "transpose_inc", 24, 24, 0, "+24" },
                           { "transpose_dec", -24, -24, 0, "-24" },
                           { "transpose_inc", 3, 4, 1, "+4" },
                           { "transpose_dec", 0, -1, 1, "-1" } };

    for (const auto& c : cases)
    {
        EditorFixture f;
        f.processor.setTranspose (c.start);
        HostNotifications host (*f.processor.transposeParam);
        clickComponent (f.element (c.button));

        EXPECT_EQ (f.processor.getTranspose(), c.expected) << c.button << " from " << c.start;
        EXPECT_EQ (host.count, c.notifications) << c.button << " from " << c.start;
        EXPECT_EQ (f.element ("transpose_slider").textContent, c.text);
        // Plus and minus act on the click and then stay unselected.
        EXPECT_FALSE (f.element (c.button).toggleState) << "momentary";
    }
}

TEST (ControlWiring, CtrlClickAndDoubleClickResetTranspose)
{
    EditorFixture f;
    auto& value = f.element ("transpose_slider");

    f.processor.setTranspose (7);
    // A Ctrl-press resets to 0 at once, before any release.
    value.mouseDown (eventOn (value, { 20.0f, 12.0f }, juce::ModifierKeys (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::leftButtonModifier)));
    EXPECT_EQ (f.processor.getTranspose(), 0);
    EXPECT_EQ (value.textContent, "0");
    // The pointer moves 212 units up; the transpose drag measures 10 units per step, so a live
    // drag would leave 0.
    value.mouseDrag (eventOn (value, { 20.0f, -200.0f }, juce::ModifierKeys::leftButtonModifier));
    EXPECT_EQ (f.processor.getTranspose(), 0) << "a Ctrl-press starts no drag";
    value.mouseUp (eventOn (value, { 20.0f, 12.0f }));

    f.processor.setTranspose (-5);
    // A double-click also resets, here from -5.
    value.mouseDoubleClick (eventOn (value, { 20.0f, 12.0f }, {}, 2));
    EXPECT_EQ (f.processor.getTranspose(), 0);
    EXPECT_EQ (value.textContent, "0");
}

TEST (ControlWiring, WheelsWriteTheProcessorAndThePitchWheelSpringsBack)
{
    EditorFixture f;
    auto& mod = f.slider ("modwheel");
    auto& pitch = f.slider ("pitchwheel");

    // A quarter of the mod wheel's travel is stored as 32.
    mod.setValue (0.25, juce::sendNotificationSync);
    EXPECT_EQ (f.processor.modWheelValue, 32);

    // The top of the pitch wheel is 16383, and the flag marks that the value came from the screen.
    pitch.setValue (1.0, juce::sendNotificationSync);
    EXPECT_EQ (f.processor.pitchWheelValue, 16383);
    EXPECT_TRUE (f.processor.pitchWheelFromEditor);

    pitch.setValue (0.0, juce::sendNotificationSync);
    EXPECT_EQ (f.processor.pitchWheelValue, 0);

    // The tick springs the wheel back to 8192, and the slider shows 8192 / 16383, which is
    // 0.50003.
    f.tick();
    EXPECT_EQ (f.processor.pitchWheelValue, 8192) << "let go: back to the centre";
    EXPECT_FALSE (f.processor.pitchWheelFromEditor);
    EXPECT_DOUBLE_EQ (pitch.getValue(), 0.5000305194408838);

    // Values that arrive over MIDI show on the wheels.
    f.processor.pitchWheelValue = 16383;
    // The values written here stand for MIDI input; at the next tick both wheels show them as full
    // scale, 16383 / 16383 and 127 / 127.
    f.processor.modWheelValue = 127;
    f.tick();
    EXPECT_DOUBLE_EQ (pitch.getValue(), 1.0);
    EXPECT_DOUBLE_EQ (mod.getValue(), 1.0);
}

TEST (ControlWiring, TogglesWriteTheProcessor)
{
    EditorFixture f;
    auto& p = f.processor;
    f.tick();

    // Each click flips releaseMode between 1 and 0.
    p.releaseMode = 1;
    clickComponent (f.element ("synth_lead_mode"));
    EXPECT_EQ (p.releaseMode, 0);
    clickComponent (f.element ("synth_lead_mode"));
    EXPECT_EQ (p.releaseMode, 1);

    clickComponent (f.element ("auto_walk"));
    EXPECT_TRUE (p.autoWalkEnabled);
    clickComponent (f.element ("auto_walk"));
    EXPECT_FALSE (p.autoWalkEnabled);

    // The velocity switch also turns the auto walk on, either way.
    clickComponent (f.element ("mw_to_vel"));
    EXPECT_TRUE (p.modWheelToVel);
    EXPECT_TRUE (p.autoWalkEnabled);
    // The walk is switched off again to show that turning the velocity switch off also turns the
    // walk on.
    p.autoWalkEnabled = false;
    clickComponent (f.element ("mw_to_vel"));
    EXPECT_FALSE (p.modWheelToVel);
    EXPECT_TRUE (p.autoWalkEnabled);
}

TEST (ControlWiring, SwitchesSetOnScreenAreGesturesForTheHost)
{
    EditorFixture f;
    auto& p = f.processor;

    struct Case
    {
        const char* element;
        ParameterSwitch& changed;
    };

    // Two cases name mw_to_vel: one watches its own switch and one the auto walk it turns on.
    // speed_16th likewise turns the walk on. Each switch must reach the host as a gesture.
    for (const auto& c : { Case { "synth_lead_mode", p.leadMode }, Case { "auto_walk", p.autoWalkEnabled },
                           Case { "mw_to_vel", p.modWheelToVel }, Case { "mw_to_vel", p.autoWalkEnabled },
                           Case { "speed_16th", p.autoWalkEnabled } })
    {
        // All three switches start off, so each click turns its switch on and produces exactly one
        // change.
        for (auto* s : { &p.leadMode, &p.autoWalkEnabled, &p.modWheelToVel })
            *s = false;

        f.tick();
        ASSERT_NE (c.changed.getParameter(), nullptr);
        HostNotifications host (*c.changed.getParameter());

        clickComponent (f.element (c.element));
        EXPECT_TRUE (c.changed) << c.element;
        EXPECT_EQ (host.count, 1) << c.element;
        // { true, false } is one gesture start and one end around the single change.
        EXPECT_EQ (host.gestures, (std::vector<bool> { true, false })) << c.element << ": the host records it as the user's";
    }
}

TEST (ControlWiring, EveryValueWrittenOnScreenIsOneGestureForTheHost)
{
    struct Case
    {
        const char* what;
        // The member pointer lets each case pick which of the processor's parameters to watch.
        juce::AudioParameterInt* PluginProcessor::*parameter;
        std::function<void (EditorFixture&)> act;
    };

    const auto dragTranspose = [] (float up)
    {
        return [up] (EditorFixture& f)
        {
            Pointer pointer (f.element ("transpose_slider"));
            pointer.press ({ 20.0f, 12.0f });

            // Several drag events, so the value changes more than once within the one gesture.
            for (float dy = 5.0f; dy <= up; dy += 5.0f)
                pointer.dragBy (0.0f, -dy);

            pointer.release();
        };
    };

    const Case cases[] = {
        { "plus", &PluginProcessor::transposeParam, [] (EditorFixture& f) { clickComponent (f.element ("transpose_inc")); } },
        { "minus", &PluginProcessor::transposeParam, [] (EditorFixture& f) { clickComponent (f.element ("transpose_dec")); } },
        { "a drag over several steps", &PluginProcessor::transposeParam, dragTranspose (45.0f) },
        { "Ctrl-click reset", &PluginProcessor::transposeParam,
          [] (EditorFixture& f)
          {
              auto& value = f.element ("transpose_slider");
              const juce::ModifierKeys ctrl (juce::ModifierKeys::ctrlModifier);
              value.mouseDown (eventOn (value, { 20.0f, 12.0f }, ctrl.withFlags (juce::ModifierKeys::leftButtonModifier)));
              value.mouseUp (eventOn (value, { 20.0f, 12.0f }, ctrl));
          } },
        { "double-click reset", &PluginProcessor::transposeParam,
          [] (EditorFixture& f)
          {
              Pointer pointer (f.element ("transpose_slider"));
              pointer.press ({ 20.0f, 12.0f });
              pointer.release();
              pointer.press ({ 20.0f, 12.0f });
              pointer.release();
              pointer.doubleClick();
          } },
        { "a note length", &PluginProcessor::autoWalkSpeedParam, [] (EditorFixture& f) { clickComponent (f.element ("speed_16th")); } },
        { "a note length slid across the buttons", &PluginProcessor::autoWalkSpeedParam,
          [] (EditorFixture& f)
          {
              auto& first = f.element ("speed_whole");
              Pointer pointer (first);
              pointer.press ({ 10.0f, 10.0f });
              const auto across = (float) (f.element ("speed_8th").getBounds().getCentreX() - first.getX());

              for (float x = 5.0f; x <= across; x += 5.0f)
                  pointer.dragBy (x, 0.0f);

              pointer.release();
          } },
        { "a feel", &PluginProcessor::autoWalkUnitParam, [] (EditorFixture& f) { clickComponent (f.element ("dotted")); } },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        // Starting at 3 means that plus, minus and both resets all change the value. Without a
        // change the log would lack a "v" and the check would fail.
        f.processor.setTranspose (3);
        f.tick();
        // The member pointer is read only now, from this case's fixture.
        auto* parameter = f.processor.*c.parameter;
        ASSERT_NE (parameter, nullptr) << c.what;
        HostNotifications host (*parameter);

        c.act (f);
        // The log is printed so that a failing case shows the order of events it saw.
        EXPECT_TRUE (host.oneGestureAroundTheChanges()) << c.what << ": " << host.events;
    }
}

TEST (ControlWiring, TheTestToneSwitchIsSavedAtOnce)
{
    EditorFixture f;
    auto& p = f.processor;
    p.synthEnabled = true;
    // The button is made to match the enabled synth, so the click turns the tone off.
    f.element ("test_tone").toggleState = true;

    clickComponent (f.element ("test_tone"));
    EXPECT_FALSE (p.synthEnabled);
    EXPECT_TRUE (p.synthEnabledExplicit);
    // A new GlobalSettings reads the file again, which shows the value was written to disk on the
    // click.
    EXPECT_FALSE (GlobalSettings (p.settings.getFile()).getSynthEnabled()) << "written while the window stays open";

    clickComponent (f.element ("test_tone"));
    EXPECT_TRUE (p.synthEnabled);
    EXPECT_TRUE (GlobalSettings (p.settings.getFile()).getSynthEnabled());
}

TEST (ControlWiring, OnScreenKeysPlayIntoTheProcessorOnChannelOne)
{
    EditorFixture f;
    auto& kb = f.keyboard();
    auto& p = f.processor;
    const auto at = f.lowOnKey (60);

    // Shift on the press turns the keyboard latch on for this note.
    kb.mouseDown (eventOn (kb, at, juce::ModifierKeys (juce::ModifierKeys::shiftModifier | juce::ModifierKeys::leftButtonModifier)));
    EXPECT_TRUE (p.keyboardLatch) << "stored before the note is queued";
    EXPECT_TRUE (p.onScreenKeys.isDown (60));

    // Releasing the held notes clears both the latch and the key.
    kb.releaseHeldNotes();
    EXPECT_FALSE (p.keyboardLatch);
    EXPECT_FALSE (p.onScreenKeys.isDown (60));

    // The press and release were queued, and the next processed block plays both.
    const auto out = f.harness.run();
    EXPECT_EQ (texts (out), (std::vector<std::string> { "on 60", "off 60" })) << "the next block plays them";
}

TEST (ControlWiring, RangeHandlesMoveTheKeySnapRange)
{
    EditorFixture f;
    auto& kb = f.keyboard();
    Pointer pointer (kb);
    // The start handle is dragged from its centre to the centre of key 36; the end stays at 95.
    const auto handle = kb.startHandleArea().getCentre().toFloat();
    pointer.press (handle);
    pointer.dragBy (kb.findKey (36)->centreX() - handle.x, 0.0f);
    pointer.release();

    EXPECT_EQ (f.processor.keySnapRange.load().start, 36);
    EXPECT_EQ (f.processor.keySnapRange.load().end, 95);
}

TEST (ControlWiring, AHandleDragAfterARestoreWritesOnlyFromTheRestoredRange)
{
    // The restore lands between two frames, so the keyboard still shows the old range; the
    // handle pressed is the one the restore left in place.
    struct Case
    {
        const char* what;
        int restoredStart, restoredEnd;
        bool startHandle;
        int towardsNote;
        int start, end;
    };

    // The third case drags the start past the restored end of 60, and the start stops one key
    // below it, at 59.
    const Case cases[] = { { "end dragged after the start was restored", 30, 95, false, 84, 30, 84 },
                           { "start dragged after the end was restored", 48, 72, true, 36, 36, 72 },
                           { "start stopped below the restored end", 48, 60, true, 72, 59, 60 } };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto& kb = f.keyboard();
        f.tick();
        // The handle position is taken before the restore, from the range the keyboard still
        // shows.
        const auto handle = (c.startHandle ? kb.startHandleArea() : kb.endHandleArea()).getCentre().toFloat();
        // The restore happens between frames with no tick after it, so the drag that follows
        // writes from the restored range.
        f.restoreKeyRange (c.restoredStart, c.restoredEnd);

        Pointer pointer (kb);
        pointer.press (handle);
        pointer.dragBy (kb.findKey (c.towardsNote)->centreX() - handle.x, 0.0f);
        pointer.release();

        EXPECT_EQ (f.processor.keySnapRange.load().start, c.start) << c.what;
        EXPECT_EQ (f.processor.keySnapRange.load().end, c.end) << c.what;
    }
}
