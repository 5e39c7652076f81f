/*
 * Tests the scale menu that opens on a right press of an on-screen key. Helpers open it, hover a
 * submenu and release on one of its rows through menurows, and hold snap chords through the
 * harness. The tests check the header title and the ticks against the key map, that choosing a
 * scale or a root keeps the other, and that the change shows on the next tick and survives save
 * and restore. They also cover custom maps, escape, right presses playing nothing, header titles
 * fitting, and scalemenu::choiceFor's id mapping.
 */
#include "editor/DropdownMenu.h"
#include "editor/ScaleMenu.h"
#include "fixture/EditorFixture.h"
#include "fixture/MenuRows.h"
#include "support/MessagePump.h"
#include "ui/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <functional>

using H = ProcessorHarness;

namespace
{
juce::MouseEvent rightPress (PianoKeyboard& kb, int note)
{
    // Targets the centre of the key's bounds, and the same right-button event serves for both
    // press and release.
    return syntheticMouseEvent (kb, kb.findKey (note)->bounds.getCentre(), juce::ModifierKeys::rightButtonModifier);
}

/** Right-presses a key of the on-screen keyboard and returns the menu that opened. */
DropdownMenu* openScaleMenu (EditorFixture& f, int note = 60)
{
    auto& kb = f.keyboard();
    kb.mouseDown (rightPress (kb, note));
    kb.mouseUp (rightPress (kb, note));
    return f.editor->getOpenMenu();
}

/** Opens the menu and picks an item of one of its submenus with the pointer. */
void choose (EditorFixture& f, const juce::String& submenu, const juce::String& caption)
{
    auto* menu = openScaleMenu (f);
    ASSERT_NE (menu, nullptr);
    ASSERT_TRUE (menurows::hover (*menu, submenu)) << submenu;
    ASSERT_NE (menu->submenu, nullptr) << submenu;
    // Releasing on the submenu row is what picks it.
    ASSERT_TRUE (menurows::release (*menu->submenu, caption)) << caption;
    pumpPendingMessages();
    // The menu is gone only after messages are pumped.
    ASSERT_EQ (f.editor->getOpenMenu(), nullptr) << "a choice closes the menu";
}

/** Holds a chord below the range and lets it go: the key map becomes its notes. */
void holdSnapChord (H& h, std::initializer_list<int> notes)
{
    std::vector<H::In> downs, ups;

    for (auto n : notes)
    {
        downs.push_back ({ 0, H::on (n) });
        ups.push_back ({ 0, H::off (n) });
    }

    // All presses go in one block and all releases in the next, so the whole chord is held at once
    // before it is let go.
    h.run (downs);
    h.run (ups);
}

std::string nameOfKeyMap (const PluginProcessor& p)
{
    // Names the processor's key map with the same title function that fills the menu header.
    return scalemenu::title (p.describeKeyMap()).toStdString();
}

/** The captions a menu's rows and submenu rows show ticked. */
std::vector<std::string> tickedCaptions (const std::vector<MenuItem>& items)
{
    std::vector<std::string> ticked;

    for (const auto& item : items)
    {
        if (item.ticked)
            ticked.push_back (item.caption.toStdString());

        // Recursion collects each row's own tick before the ticks in its submenu, all in row
        // order.
        for (const auto& t : tickedCaptions (item.subItems))
            ticked.push_back (t);
    }

    return ticked;
}
} // namespace

TEST (ScaleMenu, TheHeaderNamesTheKeyMapAndTheTicksMarkItsScaleAndRoot)
{
    struct Case
    {
        const char* what;
        std::function<void (EditorFixture&)> setUp;
        std::string header;
        std::vector<std::string> ticked;
    };

    // Choice {4, 2} is scale 4 on root 2, and roots count up from C (index 1 is C#), so 2 is D.
    // Notes 28 to 38 give pitch classes E F# G A B C D, a set several scales share, and "G Major"
    // is the first match. Notes 33 36 38 40 43 give A C D E G, which is C Major Pentatonic. C E G
    // matches no scale, so the map is "Custom" and nothing is ticked.
    const Case cases[] = {
        { "the default key map", [] (EditorFixture&) {}, "C Major", { "Major", "C" } },
        { "a chosen name stays while the key map equals it",
          [] (EditorFixture& f) { f.processor.chooseScale ({ 4, 2 }); }, "D Dorian", { "Dorian", "D" } },
        { "a snap chord is named by its first match",
          [] (EditorFixture& f) { holdSnapChord (f.harness, { 28, 30, 31, 33, 35, 36, 38 }); }, "G Major", { "Major", "G" } },
        { "a snap chord replaces a chosen name",
          [] (EditorFixture& f)
          {
              f.processor.chooseScale ({ 4, 2 });
              holdSnapChord (f.harness, { 33, 36, 38, 40, 43 });
          },
          "C Major Pentatonic", { "Major Pentatonic", "C" } },
        { "no scale makes C E G", [] (EditorFixture& f) { holdSnapChord (f.harness, { 36, 40, 43 }); }, "Custom", {} },
    };

    for (const auto& c : cases)
    {
        EditorFixture f;
        f.harness.playHead.stop();
        c.setUp (f);

        auto* menu = openScaleMenu (f);
        ASSERT_NE (menu, nullptr) << c.what;
        EXPECT_TRUE (menu->headerShown) << c.what << ": shown without Shift";
        EXPECT_EQ (menu->headerText.toStdString(), c.header) << c.what;
        // Ticks come from the top rows and both submenus, so the expected list is the scale
        // caption followed by the root caption.
        EXPECT_EQ (tickedCaptions (menu->items), c.ticked) << c.what;

        ASSERT_TRUE (menurows::hover (*menu, "Scale"));
        ASSERT_NE (menu->submenu, nullptr);
        // The scale submenu has one row per scales::table entry, from Major to Chromatic.
        EXPECT_EQ (menu->submenu->items.size(), scales::table.size());
        EXPECT_EQ (menu->submenu->items.front().caption, "Major");
        EXPECT_EQ (menu->submenu->items.back().caption, "Chromatic");

        ASSERT_TRUE (menurows::hover (*menu, "Root"));
        ASSERT_NE (menu->submenu, nullptr);
        // The root submenu has twelve rows in chromatic order from C.
        EXPECT_EQ (menu->submenu->items.size(), 12u);
        EXPECT_EQ (menu->submenu->items[1].caption, "C#");

        menu->close();
        pumpPendingMessages();
    }
}

TEST (ScaleMenu, ChoosingAScaleOrARootKeepsTheOtherAndIsShownAndSaved)
{
    EditorFixture f;
    f.harness.playHead.stop();
    f.tick();

    choose (f, "Scale", "Dorian");
    EXPECT_EQ (nameOfKeyMap (f.processor), "C Dorian") << "the root stays C";

    choose (f, "Root", "E");
    EXPECT_EQ (nameOfKeyMap (f.processor), "E Dorian") << "the scale stays Dorian";
    // Choice {4, 4} is Dorian on E, and the key states must equal that map exactly.
    EXPECT_EQ (f.processor.getKeyStates(), scales::keyMapOf ({ 4, 4 }));

    f.tick();
    // The keyboard's enabled pitch classes follow the processor only once the next tick runs.
    EXPECT_EQ (f.keyboard().pitchClassEnabled, scales::keyMapOf ({ 4, 4 })) << "the keyboard shows it on the next frame";

    // The walk moves on the new map: from the anchor E, one step up is F#.
    EXPECT_EQ (texts (f.harness.run ({ { 0, H::on (64) }, { 10, H::on (65) } })),
               (std::vector<std::string> { "on 64", "on 66", "off 64" }));
    // Lets go of the anchor and the pressed key before the state is saved.
    f.harness.run ({ { 0, H::off (65) }, { 1, H::off (64) } });

    juce::MemoryBlock saved;
    f.processor.getStateInformation (saved);
    PluginProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    // E Dorian has the same pitch classes as D Major, so only the saved name keeps the title.
    EXPECT_EQ (nameOfKeyMap (restored), "E Dorian") << "not D Major: the name is saved with the state";
}

TEST (ScaleMenu, ACustomKeyMapTakesAMajorScaleOnARootAndAScaleOnC)
{
    struct Case
    {
        const char* submenu;
        const char* caption;
        std::string result;
    };

    // On a custom map, picking a root gives Major on that root and picking a scale puts it on C.
    for (const auto& c : { Case { "Root", "E", "E Major" }, Case { "Scale", "Blues", "C Blues" } })
    {
        EditorFixture f;
        f.harness.playHead.stop();
        holdSnapChord (f.harness, { 36, 40, 43 });
        ASSERT_EQ (nameOfKeyMap (f.processor), "Custom");

        choose (f, c.submenu, c.caption);
        EXPECT_EQ (nameOfKeyMap (f.processor), c.result) << c.caption;
    }
}

TEST (ScaleMenu, ClosingWithoutAChoiceChangesNothing)
{
    EditorFixture f;
    f.processor.chooseScale ({ 4, 2 });

    auto* menu = openScaleMenu (f);
    ASSERT_NE (menu, nullptr);
    ASSERT_TRUE (menurows::hover (*menu, "Scale"));
    // Escape is sent to the submenu, and it closes the whole menu with the key map left unchanged.
    menu->submenu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), menu->submenu.get());
    pumpPendingMessages();

    EXPECT_EQ (f.editor->getOpenMenu(), nullptr);
    EXPECT_EQ (nameOfKeyMap (f.processor), "D Dorian");
}

TEST (ScaleMenu, ARightPressPlaysNoNote)
{
    EditorFixture f;
    f.harness.playHead.stop();
    f.harness.run();

    // One note each covers the snap range, the walk range and a black key.
    for (const int note : { 36, 60, 61 }) // a snap key, a walk key, a black key
    {
        auto* menu = openScaleMenu (f, note);
        ASSERT_NE (menu, nullptr) << note;
        EXPECT_FALSE (f.processor.onScreenKeys.isDown (note)) << note;
        EXPECT_TRUE (f.harness.run().empty()) << note << ": nothing reaches the output";
        // Even a right press on a snap key leaves the default C Major map in place.
        EXPECT_EQ (nameOfKeyMap (f.processor), "C Major") << note << ": not even a snap key changes the key map";

        menu->close();
        pumpPendingMessages();
    }
}

TEST (ScaleMenu, EveryTitleFitsItsMenuAtEveryWindowWidth)
{
    for (const int width : { 600, 800, 1200 })
    {
        EditorFixture f (width);
        f.harness.playHead.stop();

        // Every scale and root is tried at each of three widths, opening and closing the menu each
        // time.
        for (int scale = 0; scale < (int) scales::table.size(); ++scale)
        {
            for (int root = 0; root < 12; ++root)
            {
                f.processor.chooseScale ({ scale, root });
                auto* menu = openScaleMenu (f);
                ASSERT_NE (menu, nullptr);

                juce::GlyphArrangement title;
                title.addLineOfText (menu->headerFont(), menu->headerText, 0.0f, 0.0f);
                // The text is laid out from x = 0, so its right edge must not pass the width of
                // the header's text area.
                EXPECT_LE (title.getBoundingBox (0, -1, true).getRight(), (float) menu->headerTextArea().getWidth())
                    << menu->headerText << " at " << width;

                menu->close();
                pumpPendingMessages();
            }
        }
    }
}

TEST (ScaleMenu, ItemIdsMapToChoices)
{
    const scales::Choice dDorian { 4, 2 };

    struct Case
    {
        int id;
        std::optional<scales::Choice> current;
        std::optional<scales::Choice> choice;
    };

    // Scale ids keep the current root, so firstScale + 1 on D Dorian gives {1, 2}. Root ids keep
    // the current scale, so firstRoot + 11 gives {4, 11}. With no current choice the other part is
    // 0. Ids outside firstScale to firstScale + 13 and firstRoot to firstRoot + 11, including
    // scaleSubmenu, map to no choice.
    const Case cases[] = {
        { scalemenu::firstScale + 1, dDorian, scales::Choice { 1, 2 } },
        { scalemenu::firstScale + 13, std::nullopt, scales::Choice { 13, 0 } },
        { scalemenu::firstRoot + 11, dDorian, scales::Choice { 4, 11 } },
        { scalemenu::firstRoot, std::nullopt, scales::Choice { 0, 0 } },
        { scalemenu::scaleSubmenu, dDorian, std::nullopt },
        { scalemenu::firstScale + 14, dDorian, std::nullopt },
        { scalemenu::firstRoot + 12, dDorian, std::nullopt },
        { scalemenu::firstScale - 1, dDorian, std::nullopt },
    };

    for (const auto& c : cases)
        EXPECT_EQ (scalemenu::choiceFor (c.id, c.current), c.choice) << c.id;
}
