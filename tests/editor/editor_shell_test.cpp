/*
 * Tests the plugin editor shell through EditorFixture: its size limits and saved width, how each
 * tick brings processor state into the drawn elements, the timing of the glow and the version
 * label, and what closing the window resets. Most tests drive the editor with f.tick. The
 * frame-rate test instead advances f.clockMs and calls poll itself, so it can choose the spacing
 * between polls. Closing goes through f.close, after which tests check the processor and the
 * settings file.
 */
#include "editor/GlowComponent.h"
#include "fixture/EditorFixture.h"
#include "support/MessagePump.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
using In = ProcessorHarness::In;

int savedWidthOnDisk (const PluginProcessor& processor)
{
    // Reads the width back through a fresh GlobalSettings on the settings file, so it checks what
    // was written to disk.
    return GlobalSettings (processor.settings.getFile()).getWindowWidth();
}
} // namespace

TEST (EditorShell, OpensAtTheSavedWidthInsideTheLimits)
{
    struct Case
    {
        int saved, width, height;
    };

    // Saved widths outside 600–1200, including 0 and negative ones, clamp to the nearest limit;
    // the height keeps the 800 × 414 ratio.
    const Case cases[] = { { 800, 800, 414 }, { 1000, 1000, 518 }, { 1200, 1200, 621 }, { 600, 600, 310 },
                           { 0, 600, 310 },   { -40, 600, 310 },   { 5000, 1200, 621 } };

    for (const auto& c : cases)
    {
        EditorFixture f (c.saved);
        EXPECT_EQ (f.editor->getWidth(), c.width) << c.saved;
        EXPECT_EQ (f.editor->getHeight(), c.height) << c.saved;
        // The root is scaled by width / 800, so 1200 draws at 1.5.
        EXPECT_EQ (f.editor->getRenderer()->root.getTransform(),
                   juce::AffineTransform::scale ((float) c.width / 800.0f)) << c.saved;
    }
}

TEST (EditorShell, TheHostCannotLeaveTheLimitsOrTheRatio)
{
    EditorFixture f;
    auto* constrainer = f.editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    for (const auto asked : { juce::Rectangle<int> (2000, 1500), juce::Rectangle<int> (300, 100), juce::Rectangle<int> (1000, 1000),
                              juce::Rectangle<int> (700, 700), juce::Rectangle<int> (1000, 200), juce::Rectangle<int> (900, 466) })
    {
        auto bounds = asked;
        // Whether an asked size is too big, too small or off the ratio, it comes back within
        // 600–1200 by 310–621 and within a pixel of the 800:414 ratio.
        constrainer->checkBounds (bounds, f.editor->getBounds(), { 0, 0, 4000, 4000 }, false, false, true, true);
        EXPECT_GE (bounds.getWidth(), 600) << asked.toString();
        EXPECT_LE (bounds.getWidth(), 1200) << asked.toString();
        EXPECT_GE (bounds.getHeight(), 310) << asked.toString();
        EXPECT_LE (bounds.getHeight(), 621) << asked.toString();
        EXPECT_NEAR ((double) bounds.getWidth() / 800.0 * 414.0, bounds.getHeight(), 1.0) << asked.toString();
    }
}

TEST (EditorShell, TheWidthIsRememberedOnlyFromTheFirstTick)
{
    EditorFixture f (800);
    f.editor->setSize (1000, 518);
    EXPECT_EQ (f.processor.settings.getWindowWidth(), 800) << "sizes before the first tick are not the user's";

    f.tick();
    // After the first tick, a resize is stored at once and rescales the root, here by 1100 / 800.
    f.editor->setSize (1100, 569);
    EXPECT_EQ (f.processor.settings.getWindowWidth(), 1100);
    EXPECT_EQ (f.editor->getRenderer()->root.getTransform(), juce::AffineTransform::scale (1100.0f / 800.0f));

    f.close();
    EXPECT_EQ (savedWidthOnDisk (f.processor), 1100) << "closing the window saves the width";
}

TEST (EditorShell, TheFirstTickShowsTheProcessorsState)
{
    EditorFixture f;
    auto& p = f.processor;
    *p.autoWalkSpeedParam = 5;
    *p.autoWalkUnitParam = 2;
    p.autoWalkEnabled = true;
    p.modWheelToVel = true;
    p.releaseMode = 0;
    p.synthEnabled = false;

    // Speed 5 shows as speed_32nd and unit 2 as triplet, as the toggles checked below show; every
    // other speed toggle stays off.
    f.tick();

    for (const auto* name : { "speed_whole", "speed_half", "speed_quarter", "speed_8th", "speed_16th" })
        EXPECT_FALSE (f.element (name).toggleState) << name;

    EXPECT_TRUE (f.element ("speed_32nd").toggleState);
    EXPECT_TRUE (f.element ("triplet").toggleState);
    EXPECT_FALSE (f.element ("straight").toggleState);
    EXPECT_TRUE (f.element ("auto_walk").toggleState);
    EXPECT_TRUE (f.element ("mw_to_vel").toggleState);
    EXPECT_TRUE (f.element ("synth_lead_mode").toggleState);
    EXPECT_FALSE (f.element ("test_tone").toggleState) << "switched off after the window opened, before its first tick";
    EXPECT_EQ (f.element ("speed_32nd").currentFrame, 1);

    // A host change shows within one tick.
    *p.autoWalkSpeedParam = 1;
    f.tick();
    EXPECT_TRUE (f.element ("speed_half").toggleState);
    EXPECT_FALSE (f.element ("speed_32nd").toggleState);
}

TEST (EditorShell, ARestoredKeyRangeShowsOnTheNextFrame)
{
    EditorFixture f;
    auto& kb = f.keyboard();
    f.tick();
    // The range is restored after the first tick, and it shows only once the next tick runs.
    f.restoreKeyRange (30, 72);
    f.tick();

    EXPECT_EQ (kb.rangeStart, 30);
    EXPECT_EQ (kb.rangeEnd, 72);
    // The start handle centres on key 30's left edge and the end handle on key 72's right edge.
    EXPECT_EQ (kb.startHandleArea().getCentreX(), juce::roundToInt (kb.findKey (30)->bounds.getX()));
    EXPECT_EQ (kb.endHandleArea().getCentreX(), juce::roundToInt (kb.findKey (72)->bounds.getRight()));
    EXPECT_EQ (kb.spriteIndexFor (*kb.findKey (36)), 0) << "now inside the range";
    EXPECT_EQ (kb.spriteIndexFor (*kb.findKey (84)), 4) << "now outside it";
}

TEST (EditorShell, ClosingTheWindowReleasesKeysHeldWithTheMouse)
{
    struct Case
    {
        const char* what;
        bool shift;
        std::vector<int> notes;
        bool lastStillPressed;
    };

    const Case cases[] = { { "a key still pressed", false, { 60 }, true },
                           { "a Shift-latched chord", true, { 60, 67, 64 }, false },
                           { "a Shift-latched chord with its last key still pressed", true, { 60, 72 }, true } };

    for (const auto& c : cases)
    {
        EditorFixture f;
        auto& kb = f.keyboard();
        ScopedShift shift (c.shift);
        const juce::ModifierKeys mods (c.shift ? juce::ModifierKeys::shiftModifier : 0);

        for (const auto note : c.notes)
        {
            kb.mouseDown (syntheticMouseEvent (kb, f.lowOnKey (note), mods.withFlags (juce::ModifierKeys::leftButtonModifier)));

            // Every key but the last is released; the last stays down only where lastStillPressed
            // is set. So the first case leaves 60 held by the mouse, and the second leaves the
            // chord held only by Shift's latch.
            if (note != c.notes.back() || ! c.lastStillPressed)
                kb.mouseUp (syntheticMouseEvent (kb, f.lowOnKey (note), mods));
        }

        // One block runs so the notes are sounding before the window closes.
        f.harness.run();
        ASSERT_FALSE (f.harness.ledger.sounding().empty()) << c.what;
        ASSERT_EQ (f.processor.keyboardLatch.load(), c.shift) << c.what;

        f.close();
        EXPECT_FALSE (f.processor.keyboardLatch) << c.what;
        f.harness.run();
        EXPECT_TRUE (f.harness.ledger.sounding().empty()) << c.what << ": the next block ends every note";
        EXPECT_EQ (f.harness.ledger.problems(), "") << c.what;
    }
}

TEST (EditorShell, ClosingTheWindowSpringsBackAPitchWheelStillHeld)
{
    struct Case
    {
        const char* what;
        bool fromEditor;
        int expected;
    };

    // A wheel moved from the editor springs back to the centre, 8192, on close; one set over MIDI
    // stays at 16383. Either way pitchWheelFromEditor ends false.
    for (const auto& c : { Case { "dragged on screen", true, 8192 }, Case { "bent over MIDI", false, 16383 } })
    {
        EditorFixture f;
        f.tick();

        if (c.fromEditor)
            f.slider ("pitchwheel").setValue (1.0, juce::sendNotificationSync); // the drag, not let go
        else
            f.processor.pitchWheelValue = 16383;

        ASSERT_EQ (f.processor.pitchWheelValue, 16383) << c.what;
        f.close();
        EXPECT_EQ (f.processor.pitchWheelValue, c.expected) << c.what;
        EXPECT_FALSE (f.processor.pitchWheelFromEditor) << c.what;
    }
}

TEST (EditorShell, TheGlowFlashesOnEachNewOutputNoteAndFades)
{
    EditorFixture f;
    f.processor.synthEnabled = true;
    auto* glow = f.editor->getGlow();
    ASSERT_NE (glow, nullptr);

    f.tick();
    EXPECT_EQ (glow->getLevel(), 0.0f) << "no note yet";

    // The level is kept as a byte, as a component's alpha.
    constexpr float alphaStep = 0.5f / 255.0f + 1.0e-5f;
    f.processor.displayNote = 60;
    float expected = 1.0f;

    // The note's first tick sets the level to 1, and each tick multiplies it by 0.85, so tick 1
    // reads 0.85 and tick 28 about 0.0106.
    for (int tick = 1; tick <= 28; ++tick)
    {
        f.tick();
        expected *= 0.85f;
        EXPECT_NEAR (glow->getLevel(), expected, alphaStep) << tick;
    }

    f.tick();
    EXPECT_EQ (glow->getLevel(), 0.0f) << "0.85^29 is below 0.01";

    f.processor.displayNote = 62;
    // A different note restarts the flash, so one tick later the level is 0.85 again.
    f.tick();
    EXPECT_NEAR (glow->getLevel(), 0.85f, alphaStep);

    f.processor.synthEnabled = false;
    f.tick();
    EXPECT_EQ (glow->getLevel(), 0.0f) << "the test tone off puts the glow out";
}

TEST (EditorShell, TheVersionLabelShowsForThirtyTicks)
{
    EditorFixture f;
    auto* label = f.editor->getVersionLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_EQ (label->getText(), "v1.0.3");
    EXPECT_EQ (label->getAlpha(), 0.0f);

    Pointer title (f.element ("title"));
    title.press();
    title.release();
    EXPECT_EQ (label->getAlpha(), 1.0f);

    // After 20 ticks a second click restarts the count of 30; 29 more ticks keep the label shown,
    // and the 30th hides it.
    f.tick (20);
    title.press(); // a second click restarts the count
    title.release();
    f.tick (29);
    EXPECT_EQ (label->getAlpha(), 1.0f);
    f.tick();
    EXPECT_EQ (label->getAlpha(), 0.0f) << "gone at once, not faded";

    const auto& area = f.element ("title").layoutBounds;
    // The label sits 4 pixels right of the title's layout area, bottom-aligned with it, and is 60
    // × 18.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (area.getRight() + 4, area.getBottom() - 18, 60, 18));
    EXPECT_EQ (label->getFont().getTypefacePtr(), f.editor->getRenderer()->getTypeface ("DM Sans", 400))
        << "text uses the embedded face, never a family-name lookup";
}

// The window polls on the display's frames, every 32 ms or so; how many frames that is depends
// on the display. The glow's fade and the version label keep their own time whatever the rate.
TEST (EditorShell, TheGlowAndTheVersionLabelKeepTheirTimeAtAnyFrameRate)
{
    constexpr float alphaStep = 0.5f / 255.0f + 1.0e-5f;
    // One fadeIntervalMs is one 0.85 step of the glow; labelShownMs is 30 such steps, 30 × 32 =
    // 960.
    constexpr double fadeIntervalMs = 32.0, labelShownMs = 960.0;

    // Poll spacings: the stand-in timer's, then every second frame at 60 Hz, every second at
    // 50 Hz and every third at 75 Hz.
    for (const double spacing : { 32.0, 2000.0 / 60.0, 2000.0 / 50.0, 3000.0 / 75.0 })
    {
        EditorFixture f;
        f.processor.synthEnabled = true;
        f.tick();

        Pointer title (f.element ("title"));
        title.press();
        title.release();
        const auto clickedAt = f.clockMs;

        f.processor.displayNote = 60;
        f.clockMs += spacing;
        f.editor->poll();
        const auto seenAt = f.clockMs;

        while (f.clockMs < seenAt + 1200.0)
        {
            f.clockMs += spacing;
            f.editor->poll();

            // The first poll after the note reads one step, 0.85, and then one more step is taken
            // per 32 ms elapsed: at a 40 ms spacing, 80 ms after the note gives 0.85^(1 + 2.5) ≈
            // 0.566.
            const auto expected = (float) std::pow (0.85, 1.0 + (f.clockMs - seenAt) / fadeIntervalMs);

            if (expected > 0.012f || expected < 0.008f) // the cut to 0 under 0.01 is checked elsewhere
            {
                EXPECT_NEAR (f.editor->getGlow()->getLevel(), expected < 0.01f ? 0.0f : expected, alphaStep)
                    << spacing << " ms, " << f.clockMs - seenAt << " ms after the note";
            }

            // The label stays fully shown while less than 960 ms have passed since the click, and
            // disappears at once after that.
            EXPECT_EQ (f.editor->getVersionLabel()->getAlpha(), f.clockMs - clickedAt < labelShownMs ? 1.0f : 0.0f)
                << spacing << " ms, " << f.clockMs - clickedAt << " ms after the click";
        }
    }
}

TEST (EditorShell, TheTimerShowsTheWalkOnTheKeyboard)
{
    EditorFixture f;
    f.harness.run ({ { 0, ProcessorHarness::on (60) } });
    f.harness.run ({ { 0, ProcessorHarness::on (64) } });
    f.tick();

    auto& kb = f.keyboard();
    EXPECT_TRUE (kb.pressedNotes.contains (60));
    EXPECT_TRUE (kb.pressedNotes.contains (64));
    // The first held note is the anchor and the latest one the cursor.
    EXPECT_EQ (kb.anchorNote, 60);
    EXPECT_EQ (kb.cursorNote, 64);
    EXPECT_FLOAT_EQ (kb.getUpFlash(), 1.0f);

    // The indicators sit 3 units either side of the anchor key's centre.
    const auto centre = (float) kb.getX() + kb.findKey (60)->centreX();
    auto& down = f.element ("walk_down");
    auto& up = f.element ("walk_up");
    EXPECT_TRUE (down.isVisible());
    EXPECT_EQ (down.getRight(), juce::roundToInt (centre - 3.0f));
    EXPECT_EQ (up.getX(), juce::roundToInt (centre + 3.0f));
    EXPECT_EQ (up.getY(), up.layoutBounds.getY());
    // The up indicator's overlay is a fixed colour at alpha 0.33 × 255 rounded, 84; the down
    // indicator's is fully transparent.
    EXPECT_EQ (up.overlayColour, juce::Colour (0xfff1ffcc).withAlpha ((juce::uint8) juce::roundToInt (0.33f * 255.0f)));
    EXPECT_EQ (down.overlayColour, juce::Colour (0x00000000));

    f.harness.run ({ { 0, ProcessorHarness::off (64) }, { 1, ProcessorHarness::off (60) } });
    f.tick();
    EXPECT_FALSE (down.isVisible()) << "no held keys, no indicators";
    EXPECT_FALSE (up.isVisible());
}

TEST (EditorShell, KeyMapChangesReachTheKeyboardOnTheNextFrame)
{
    EditorFixture f;
    auto& kb = f.keyboard();
    f.tick();
    ASSERT_FALSE (kb.pitchClassEnabled[1]);

    // A snap-key chord below the range makes C# the only enabled pitch class.
    std::thread audio ([&f] { f.harness.run ({ { 0, ProcessorHarness::on (25) } }); });
    audio.join();
    EXPECT_FALSE (kb.pitchClassEnabled[1]) << "nothing happens on the audio thread";

    // The change reaches the keyboard only when the editor ticks on the message thread.
    f.tick();
    EXPECT_TRUE (kb.pitchClassEnabled[1]);
    EXPECT_FALSE (kb.pitchClassEnabled[0]);
}

TEST (EditorShell, AKeyStateMessageAfterTheWindowClosedDoesNothing)
{
    EditorFixture f;
    // Queues a key-state message, then closes the window before it can be delivered.
    f.editor->keyStatesChanged();
    f.close();
    pumpPendingMessages(); // would touch the deleted editor if it were still queued

    f.harness.run ({ { 0, ProcessorHarness::on (25) } }); // no listener is left to call
    pumpPendingMessages();
    SUCCEED();
}
