/*
 * Tests the MIDI learn menu on the transpose value and the glow behind the test-tone button.
 * openLearnMenu sends a right press and a release to the "transpose_slider" element and asks the
 * editor for its open menu, and choose releases the mouse on a row's centre found by menurows. The
 * tests check the captions for each learn state and that a choice writes the opposite of the armed
 * state at opening. They also check that a right press never changes transpose, where the menu
 * sits at two window widths, and what happens when the window closes. The glow test checks bounds,
 * stacking, mouse handling and pixels.
 */
#include "editor/DropdownMenu.h"
#include "editor/GlowComponent.h"
#include "editor/MidiLearnMenu.h"
#include "fixture/EditorFixture.h"
#include "fixture/MenuRows.h"
#include "support/MessagePump.h"
#include "ui/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// Captions are kept in row order so they compare directly against the expected vectors.
std::vector<std::string> captions (const DropdownMenu& menu)
{
    std::vector<std::string> result;

    for (const auto& item : menu.items)
        result.push_back (item.caption.toStdString());

    return result;
}

// Only presses carry the right button, with ctrl on request, and releases are sent with no
// modifiers.
juce::ModifierKeys rightButton (bool ctrl = false)
{
    return juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier | (ctrl ? juce::ModifierKeys::ctrlModifier : 0));
}

/** Right-presses the transpose value and returns the menu that opened. */
DropdownMenu* openLearnMenu (EditorFixture& f, bool ctrl = false)
{
    auto& value = f.element ("transpose_slider");
    value.mouseDown (syntheticMouseEvent (value, { 20.0f, 12.0f }, rightButton (ctrl)));
    value.mouseUp (syntheticMouseEvent (value, { 20.0f, 12.0f }, {}));
    // Returns null if the press opened no menu, and each caller asserts before using it.
    return f.editor->getOpenMenu();
}

/** Clicks the menu's item of that index. */
void choose (DropdownMenu& menu, int index)
{
    // A fatal assertion here leaves only this helper, so the calling test keeps running with the
    // failure recorded.
    const auto at = menurows::centreOf (menu, index);
    ASSERT_TRUE (at.has_value()) << "no row " << index;
    // A release alone on the row is enough to pick it, and no press is sent.
    menu.mouseUp (syntheticMouseEvent (menu, at->toFloat()));
}
} // namespace

TEST (MidiLearnMenu, ItemsFollowTheLearnState)
{
    struct Case
    {
        bool armed;
        int controller;
        std::vector<std::string> captions;
    };

    // A controller of -1 means nothing is learned, so only the learn or cancel row appears, while
    // a learned controller adds a "Clear MIDI CC n" row.
    const Case cases[] = { { false, -1, { "MIDI Learn" } },
                           { true, -1, { "Cancel MIDI Learn" } },
                           { false, 1, { "MIDI Learn", "Clear MIDI CC 1" } },
                           { true, 74, { "Cancel MIDI Learn", "Clear MIDI CC 74" } } };

    for (const auto& c : cases)
    {
        const auto items = midilearnmenu::items (c.armed, c.controller);
        std::vector<std::string> texts;

        for (const auto& i : items)
        {
            texts.push_back (i.caption.toStdString());
            EXPECT_TRUE (i.enabled);
            EXPECT_FALSE (i.ticked);
            EXPECT_TRUE (i.prefix.isEmpty());
        }

        EXPECT_EQ (texts, c.captions);
        // Ids stay fixed by position: 1 for the learn or cancel row and 2 for the clear row.
        EXPECT_EQ (items[0].itemId, 1);

        if (items.size() > 1)
        {
            EXPECT_EQ (items[1].itemId, 2);
        }
    }
}

TEST (MidiLearnMenu, ChoosingWritesTheOppositeOfTheStateSeenAtOpening)
{
    EditorFixture f;
    auto& p = f.processor;

    // The first open is unarmed, so the single row reads "MIDI Learn" and choosing it arms.
    auto* menu = openLearnMenu (f);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (captions (*menu), (std::vector<std::string> { "MIDI Learn" }));
    choose (*menu, 0);
    EXPECT_TRUE (p.midiLearnArmed);
    pumpPendingMessages();
    EXPECT_EQ (f.editor->getOpenMenu(), nullptr);

    menu = openLearnMenu (f);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (captions (*menu), (std::vector<std::string> { "Cancel MIDI Learn" }));
    choose (*menu, 0);
    EXPECT_FALSE (p.midiLearnArmed);
    pumpPendingMessages();

    // The audio thread learns controller 1 while the menu is open: the menu still disarms.
    p.midiLearnArmed = true;
    // The menu opens armed and shows "Cancel MIDI Learn" while learning is still pending.
    menu = openLearnMenu (f);
    // Controller 1 with value 64 arrives at sample 0, and the processor learns it and disarms, as
    // the later "Clear MIDI CC 1" row shows.
    f.harness.run ({ { 0, ProcessorHarness::cc (1, 64) } });
    ASSERT_FALSE (p.midiLearnArmed);
    // Choosing writes false, the opposite of the true seen at opening, rather than flipping the
    // now-false state back to true.
    choose (*menu, 0);
    EXPECT_FALSE (p.midiLearnArmed) << "the value written is the opposite of the state at opening";
    pumpPendingMessages();

    menu = openLearnMenu (f);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (captions (*menu), (std::vector<std::string> { "MIDI Learn", "Clear MIDI CC 1" }));
    // Row 1 is the clear row, which resets the learned controller to -1.
    choose (*menu, 1);
    EXPECT_EQ (p.transposeMidiCC, -1);
    pumpPendingMessages();

    menu = openLearnMenu (f);
    ASSERT_NE (menu, nullptr);
    EXPECT_EQ (captions (*menu), (std::vector<std::string> { "MIDI Learn" }));
    // Escape closes the menu with no choice, so neither the armed flag nor the controller changes.
    menu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), menu);
    EXPECT_FALSE (p.midiLearnArmed) << "closing any other way writes nothing";
    EXPECT_EQ (p.transposeMidiCC, -1);
}

TEST (MidiLearnMenu, ARightPressWithCtrlOpensTheMenuWithoutResettingTranspose)
{
    EditorFixture f;
    f.processor.setTranspose (5);

    // With ctrl held, the right press still opens the menu and leaves transpose at 5.
    auto* menu = openLearnMenu (f, true);
    ASSERT_NE (menu, nullptr);
    EXPECT_TRUE (menu->isVisible());
    EXPECT_EQ (f.processor.getTranspose(), 5);

    auto& value = f.element ("transpose_slider");
    // A drag of 212 px upward with the right button held must not move the value.
    value.mouseDrag (syntheticMouseEvent (value, { 20.0f, -200.0f }, rightButton()));
    EXPECT_EQ (f.processor.getTranspose(), 5) << "a right-press starts no drag";
}

TEST (MidiLearnMenu, OpensUnderTheValueAtTheWindowsScale)
{
    for (const int width : { 800, 1200 })
    {
        EditorFixture f (width);
        // Scale is relative to an 800-wide window, so at 1200 it is 1.5, giving a 3 px gap and 36
        // px rows.
        const auto scale = (float) width / 800.0f;
        auto* menu = openLearnMenu (f);
        ASSERT_NE (menu, nullptr);

        const auto value = f.element ("transpose_slider").getScreenBounds();
        // The panel area is taken as editor-relative, and adding the editor's screen position puts
        // it in the same space as the value's screen bounds.
        const auto panel = menu->panelArea() + f.editor->getScreenPosition();
        EXPECT_EQ (panel.getX(), value.getX()) << width;
        EXPECT_EQ (panel.getY(), value.getBottom() + juce::roundToInt (2.0f * scale)) << width;
        EXPECT_EQ (menu->itemHeight, juce::roundToInt (24.0f * scale)) << width;
        EXPECT_EQ (menu->getParentComponent(), f.editor.get()) << "an overlay of the editor";
    }
}

TEST (MidiLearnMenu, AMenuStillOpenWhenTheWindowClosesReportsNothing)
{
    EditorFixture f;
    auto* menu = openLearnMenu (f);
    ASSERT_NE (menu, nullptr);
    f.close();
    pumpPendingMessages();
    // Closing the window with the menu still open must not arm learning.
    EXPECT_FALSE (f.processor.midiLearnArmed);
}

TEST (TestToneGlow, AHaloBehindTheButtonThatIgnoresTheMouse)
{
    EditorFixture f;
    auto* glow = f.editor->getGlow();
    ASSERT_NE (glow, nullptr);
    auto& button = f.element ("test_tone");

    EXPECT_EQ (glow->getBounds(), juce::Rectangle<int> (13, 4, 172, 66));
    EXPECT_EQ (glow->getParentComponent(), button.getParentComponent());
    auto* parent = button.getParentComponent();
    // The glow sits one index below the button, so it is drawn just before it and appears behind.
    EXPECT_EQ (parent->getIndexOfChildComponent (glow) + 1, parent->getIndexOfChildComponent (&button)) << "just behind the button";
    EXPECT_EQ (glow->getLevel(), 0.0f) << "invisible until an output note arrives";

    bool clicks = true, childClicks = true;
    glow->getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks) << "the panel it overlaps stays reachable";

    // A pill of the button's size, corner radius 17, blurred by 20: strong in the middle, soft
    // outside the button, and the corners of the button rectangle weaker than its edges.
    const auto& image = glow->image;
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (172, 66));
    const auto alpha = [&image] (int x, int y) { return image.getPixelAt (x, y).getAlpha(); };
    EXPECT_GT (alpha (86, 33), 200);
    // Alpha is forced to 255 so that only the hue at the centre is compared.
    EXPECT_EQ (image.getPixelAt (86, 33).withAlpha ((juce::uint8) 255), juce::Colour (0xfff1ffcc));
    EXPECT_LT (alpha (86, 6), 40);
    // At row 16, the corner column 16 is dimmer than the middle column 86.
    EXPECT_LT (alpha (16, 16), alpha (86, 16));
    EXPECT_EQ (alpha (0, 0), 0);
    // With the image 172 wide, x and 171 - x mirror each other, so 46 pairs with 125.
    EXPECT_EQ (alpha (46, 33), alpha (125, 33)) << "symmetric";
}
