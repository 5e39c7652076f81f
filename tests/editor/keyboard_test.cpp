/*
 * Exercises the editor's PianoKeyboard through an EditorFixture: key names to notes, the keys and
 * their sprite sets, hit testing, click velocity, range-handle drags, Shift-latched chords,
 * processor updates, the right button and left-and-right chords. The Keyboard fixture turns each
 * keyboard callback into a line of text in log and a value in velocities, so a test checks both
 * which callbacks fired and in what order. Most events are handed straight to the keyboard's mouse
 * handlers; the last test also sends them through the window's peer. Several tests depend on the
 * fixture's range running from 48 to 95.
 */
#include "editor/widgets/KeyList.h"
#include "fixture/EditorFixture.h"
#include "fixture/IgnoreXErrors.h"
#include "ui/support/Pointer.h"

#include <gtest/gtest.h>

namespace
{
/** The editor's keyboard with its callbacks recorded as text. */
class Keyboard : public testing::Test
{
protected:
    void SetUp() override
    {
        // Every callback appends one entry, so a test compares the whole sequence of downs, ups
        // and range changes against an expected Log.
        kb.onNoteDown = [this] (int note, float velocity, bool shift)
        {
            log.push_back ("down " + std::to_string (note) + (shift ? " shift" : ""));
            velocities.push_back (velocity);
        };
        kb.onNoteUp = [this] (int note) { log.push_back ("up " + std::to_string (note)); };
        kb.onAllNotesUp = [this] { log.push_back ("all up"); };
        kb.onRangeChanged = [this] (int s, int e) { log.push_back ("range " + std::to_string (s) + " " + std::to_string (e)); };
        kb.rangeSource = nullptr; // the range is the keyboard's own, as the recorder never stores it
    }

    /** A point low on a white key, clear of the black keys, or on a black key's middle. */
    juce::Point<float> on (int note) const
    {
        const auto& b = kb.findKey (note)->bounds;
        // Black keys lie over the top of the white ones and win the hit test, so a white key is
        // hit 8 units above its bottom edge, below any black key.
        return kb.findKey (note)->isBlack ? b.getCentre() : juce::Point<float> (b.getCentreX(), b.getBottom() - 8.0f);
    }

    juce::ModifierKeys shift() const { return juce::ModifierKeys::shiftModifier; }

    // The press carries the left button; the release carries only the given modifiers, with no
    // button held, as a real release would.
    void click (int note, juce::ModifierKeys mods = {})
    {
        kb.mouseDown (syntheticMouseEvent (kb, on (note), mods.withFlags (juce::ModifierKeys::leftButtonModifier)));
        kb.mouseUp (syntheticMouseEvent (kb, on (note), mods));
    }

    // Declared first so they outlive the editor, which releases held keys through the
    // recorders as it closes.
    std::vector<std::string> log;
    // Kept apart from log so velocities can be compared as floats.
    std::vector<float> velocities;
    EditorFixture fixture;
    PianoKeyboard& kb = fixture.keyboard();
};

using Log = std::vector<std::string>;
} // namespace

TEST (KeyNames, NotesFromElementNames)
{
    // Octave 0 starts at note 24 and each octave adds 12: dsharp2 is 24 + 24 + 3 = 51 and b5 is 24
    // + 60 + 11 = 95. c10 gives 144 although no key has it, while a name with no octave digit,
    // with text after the digit, or with a letter that is not a note name gives -1.
    const std::pair<const char*, int> cases[] = { { "c0", 24 },      { "csharp0", 25 }, { "d0", 26 },   { "dsharp2", 51 },
                                                  { "fsharp3", 66 }, { "gsharp4", 80 }, { "asharp5", 94 }, { "b5", 95 },
                                                  { "c10", 144 },    { "c", -1 },       { "csharp", -1 }, { "cs1", -1 },
                                                  { "h1", -1 },      { "keyboard", -1 }, { "c1x", -1 },   { "", -1 } };

    for (const auto& [name, note] : cases)
        EXPECT_EQ (keylist::noteForKeyName (name), note) << name;
}

TEST_F (Keyboard, KeysComeFromTheLayoutWhiteThenBlackInNoteOrder)
{
    // Notes 24 to 95 make 72 keys: 42 white ones and 30 black ones.
    ASSERT_EQ (kb.keys.size(), 72u);

    for (size_t i = 1; i < kb.keys.size(); ++i)
    {
        const auto& a = kb.keys[i - 1];
        const auto& b = kb.keys[i];
        // Keys of one colour must rise in note order, and where the colour changes the earlier key
        // must be white, so every white key comes before every black one.
        EXPECT_TRUE (a.isBlack == b.isBlack ? a.noteNumber < b.noteNumber : ! a.isBlack) << i;
    }

    EXPECT_EQ (kb.keys.front().noteNumber, 24);
    // Index 41 is the last white key, B at 95, and index 42 the first black key, C sharp at 25.
    EXPECT_EQ (kb.keys[41].noteNumber, 95);
    EXPECT_EQ (kb.keys[42].noteNumber, 25);

    const auto& c0 = *kb.findKey (24);
    EXPECT_EQ (c0.bounds, juce::Rectangle<float> (8.0f, 46.0f, 16.0f, 70.0f));
    EXPECT_EQ (c0.label, "0");
    EXPECT_TRUE (c0.hasLabel);
    EXPECT_FLOAT_EQ (c0.labelLetterSpacing, 0.08f);
    // The layout's box is 0 wide; dynamic text runs to the key's right edge instead.
    EXPECT_EQ (c0.labelBounds, juce::Rectangle<float> (4.0f, 53.0f, 12.0f, 14.0f));

    const auto& cSharp = *kb.findKey (25);
    EXPECT_TRUE (cSharp.isBlack);
    // The layout places black keys at fractional heights, hence the tolerance.
    EXPECT_NEAR (cSharp.bounds.getY(), 42.871429f, 1.0e-4f);
    EXPECT_TRUE (cSharp.hasShadow);
    EXPECT_EQ (cSharp.shadow.offset, juce::Point<int> (0, 4));

    EXPECT_EQ (kb.getBounds(), juce::Rectangle<int> (55, 262, 731, 116));
    // The strip above keysTop holds the range handles, which run from 23 down to 42.
    EXPECT_EQ (kb.keysTop, 42);
}

TEST_F (Keyboard, SpriteSetsFollowRangeKeyMapAndColour)
{
    // With the default pitch-class states, white keys inside the range (48, 95) use set 0 and
    // those below it (36, 47) set 4; black keys use 3 inside and 7 below. Turning every pitch
    // class on moves the black keys to 1 and 5.
    const std::pair<int, int> cases[] = { { 48, 0 }, { 49, 3 }, { 36, 4 }, { 37, 7 }, { 95, 0 }, { 47, 4 } };

    for (const auto& [note, set] : cases)
        EXPECT_EQ (kb.spriteIndexFor (*kb.findKey (note)), set) << note;

    std::array<bool, 12> allOn;
    allOn.fill (true);
    kb.setPitchClassStates (allOn);
    EXPECT_EQ (kb.spriteIndexFor (*kb.findKey (49)), 1);
    EXPECT_EQ (kb.spriteIndexFor (*kb.findKey (37)), 5);
}

TEST_F (Keyboard, BlackKeysWinTheHitTest)
{
    const auto& black = kb.findKey (25)->bounds;
    const auto& white = kb.findKey (24)->bounds;
    const auto overlap = black.getIntersection (white);
    // Asserted so the first check really tests a point that lies on both keys.
    ASSERT_FALSE (overlap.isEmpty());

    EXPECT_EQ (kb.keyAt (overlap.getCentre().toInt()), 25);
    EXPECT_EQ (kb.keyAt ({ 12, 110 }), 24);
    // C0 starts at x 8, so x 3 is outside every key.
    EXPECT_EQ (kb.keyAt ({ 3, 110 }), -1) << "left of the first key";
    // y 30 lies in the handle strip above keysTop.
    EXPECT_EQ (kb.keyAt ({ 12, 30 }), -1) << "above the keys";
}

TEST_F (Keyboard, VelocityFromTheClickHeight)
{
    const auto x = kb.findKey (60)->bounds.getCentreX();

    // Velocity grows from 0.1 at the key's top edge (y 46) by 0.9 over its 70-unit height: y 81 is
    // halfway and gives 0.55, and y 115 gives 0.1 + 0.9 × 69 / 70.
    for (const auto& [y, expected] : { std::pair { 46.0f, 0.1f }, std::pair { 115.0f, 0.1f + 0.9f * 69.0f / 70.0f },
                                       std::pair { 81.0f, 0.1f + 0.9f * 0.5f } })
    {
        velocities.clear();
        kb.mouseDown (syntheticMouseEvent (kb, { x, y }, juce::ModifierKeys::leftButtonModifier));
        kb.mouseUp (syntheticMouseEvent (kb, { x, y }));
        ASSERT_EQ (velocities.size(), 1u);
        EXPECT_FLOAT_EQ (velocities[0], expected) << y;
    }
}

TEST_F (Keyboard, HandleDragsClampAndReportOnlyChanges)
{
    struct Case
    {
        const char* what;
        bool startHandle;
        int towardsNote; // drag to this key's centre; below 24 means far left, above 95 far right
        int start, end;
        bool fires;
    };

    // The cases run in order on one keyboard, each starting from the range the last one left. The
    // start goes 48 to 24, then stops at 94 just below the end, then moves back to 60; 60 again
    // changes nothing and fires nothing. The end is already 95, so the far-right drag fires
    // nothing. Dragged onto 60, the end stays one above the start at 61; dragged to 30 it stays 61
    // without firing. Finally it moves to 84.
    const Case cases[] = { { "start far left stops at 24", true, 0, 24, 95, true },
                           { "start onto the end stops below it", true, 95, 94, 95, true },
                           { "start back to 60", true, 60, 60, 95, true },
                           { "start onto its own note fires nothing", true, 60, 60, 95, false },
                           { "end far right stops at 95", false, 200, 60, 95, false },
                           { "end onto the start stays above it", false, 60, 60, 61, true },
                           { "end below the start stays above it", false, 30, 60, 61, false },
                           { "end to 84", false, 84, 60, 84, true } };

    for (const auto& c : cases)
    {
        const auto handle = c.startHandle ? kb.startHandleArea() : kb.endHandleArea();
        ASSERT_FALSE (handle.isEmpty()) << c.what;

        // Points far outside the keyboard check that drags clamp at the first and last keys.
        const auto x = c.towardsNote < 24 ? -500.0f : c.towardsNote > 95 ? 2000.0f : kb.findKey (c.towardsNote)->centreX();
        log.clear();
        Pointer pointer (kb);
        pointer.press (handle.getCentre().toFloat());
        pointer.dragBy (x - (float) handle.getCentreX(), 0.0f);
        pointer.release();

        EXPECT_EQ (kb.rangeStart, c.start) << c.what;
        EXPECT_EQ (kb.rangeEnd, c.end) << c.what;
        // A drag that changes the range fires exactly one range entry; one that changes nothing
        // fires none.
        EXPECT_EQ (log.size(), c.fires ? 1u : 0u) << c.what;
        // Every drag must leave the keyboard out of its drag mode once released.
        EXPECT_EQ (kb.dragMode, PianoKeyboard::DragMode::none) << c.what;
    }
}

TEST_F (Keyboard, HandlesSitOnTheRangeEdges)
{
    const auto& low = *kb.findKey (48);
    const auto& high = *kb.findKey (95);
    // Each handle is 14 wide and centred on a range edge: the left edge of the start key and the
    // right edge of the end key, filling the strip from 23 to 42.
    EXPECT_EQ (kb.startHandleArea(), juce::Rectangle<int> (juce::roundToInt (low.bounds.getX()) - 7, 23, 14, 19));
    EXPECT_EQ (kb.endHandleArea(), juce::Rectangle<int> (juce::roundToInt (high.bounds.getRight()) - 7, 23, 14, 19));

    // Note 200 has no key, so there is no edge for the end handle to sit on.
    kb.setKeySnapRange (48, 200);
    EXPECT_TRUE (kb.endHandleArea().isEmpty()) << "a range end without a key has no handle";
}

TEST_F (Keyboard, ShiftLatchesAChordThatTheTickReleasesOnceShiftIsUp)
{
    // The tick reads Shift from here, not from the clicks' modifiers, so set(false) is what lets
    // it release the chord.
    ScopedShift shift;

    click (60, juce::ModifierKeys::shiftModifier);
    click (67, juce::ModifierKeys::shiftModifier);
    click (64, juce::ModifierKeys::shiftModifier);
    EXPECT_EQ (log, (Log { "down 60 shift", "down 67 shift", "down 64 shift" }));

    log.clear();
    click (64, juce::ModifierKeys::shiftModifier);
    // Striking a latched note again sends its release and a fresh press.
    EXPECT_EQ (log, (Log { "up 64", "down 64 shift" })) << "a latched note strikes again";

    log.clear();
    click (60, juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (log.empty()) << "the chord's first note is ignored";

    kb.animationTick();
    EXPECT_TRUE (log.empty()) << "held while Shift is down";
    // The keyboard keeps animating while the chord is latched, so ticks keep coming to check
    // Shift.
    EXPECT_TRUE (kb.isAnimating());

    shift.set (false);
    kb.animationTick();
    // Released in rising note order, followed by a single all-up.
    EXPECT_EQ (log, (Log { "up 60", "up 64", "up 67", "all up" }));
}

TEST_F (Keyboard, APlainClickReleasesHeldNotesFirst)
{
    ScopedShift shift;
    click (60, juce::ModifierKeys::shiftModifier);
    click (64, juce::ModifierKeys::shiftModifier);
    shift.set (false);
    log.clear();

    kb.mouseDown (syntheticMouseEvent (kb, on (72), juce::ModifierKeys::leftButtonModifier));
    // A press without Shift first releases the latched chord, in rising order with its all-up, and
    // only then sounds its own note.
    EXPECT_EQ (log, (Log { "up 60", "up 64", "all up", "down 72" }));

    log.clear();
    kb.mouseUp (syntheticMouseEvent (kb, on (72)));
    // A plain note is released together with an all-up.
    EXPECT_EQ (log, (Log { "up 72", "all up" }));
}

TEST_F (Keyboard, DragsPlayOneKeyAtATimeOrAddToAShiftChord)
{
    Pointer pointer (kb);
    pointer.press (on (60));
    pointer.dragBy (on (62).x - on (60).x, 0.0f);
    // Moving a pixel further along the same key plays nothing again.
    pointer.dragBy (on (62).x - on (60).x + 1.0f, 0.0f);
    EXPECT_EQ (log, (Log { "down 60", "up 60", "all up", "down 62" })) << "the same key again plays nothing";

    // Cleared after releaseHeldNotes so its release entries are not checked.
    kb.releaseHeldNotes();
    log.clear();
    pointer.press (on (60), shift());
    pointer.dragBy (on (62).x - on (60).x, 0.0f, shift());
    // With Shift, dragging onto a key adds it to the chord without releasing the first one.
    EXPECT_EQ (log, (Log { "down 60 shift", "down 62 shift" }));
}

TEST_F (Keyboard, APressOutsideEveryKeyStartsNothing)
{
    Pointer pointer (kb);
    // x 3 lies left of the first key, so the press finds no key and the later drag plays nothing.
    pointer.press ({ 3.0f, 100.0f });
    pointer.dragBy (on (60).x - 3.0f, 0.0f);
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (kb.dragMode, PianoKeyboard::DragMode::none);
}

TEST_F (Keyboard, ProcessorUpdatesKeepTheAnchorOnlyWhileNotesAreHeld)
{
    NoteSet notes;
    notes.insert (60);
    kb.updateFromProcessor (notes, 60, 64, 2);
    EXPECT_EQ (kb.anchorNote, 60);
    EXPECT_EQ (kb.stepKey, 64);
    EXPECT_EQ (kb.stepOffset, 2);

    // With no notes held, the anchor, step key and offset are cleared, while lastStepKey keeps the
    // step key that was last shown.
    kb.updateFromProcessor ({}, 60, 64, 2);
    EXPECT_EQ (kb.anchorNote, -1);
    EXPECT_EQ (kb.stepKey, -1);
    EXPECT_EQ (kb.stepOffset, 0);
    EXPECT_EQ (kb.lastStepKey, 64);
}

TEST_F (Keyboard, TheRightButtonAsksForTheMenuAndLeavesKeysAndHandlesAlone)
{
    std::vector<juce::Point<int>> asked;
    kb.onContextMenu = [&asked] (juce::Point<int> at) { asked.push_back (at); };
    const juce::ModifierKeys right (juce::ModifierKeys::rightButtonModifier);

    ScopedShift shift;
    click (60, juce::ModifierKeys::shiftModifier);
    shift.set (false);
    log.clear();

    // On a key, a latched chord held: no note, no release, the chord stays.
    kb.mouseDown (syntheticMouseEvent (kb, on (64), right));
    kb.mouseDrag (syntheticMouseEvent (kb, on (65), right));
    kb.mouseUp (syntheticMouseEvent (kb, on (65), right));
    EXPECT_TRUE (log.empty());
    EXPECT_TRUE (kb.heldNotes.contains (60));
    ASSERT_EQ (asked.size(), 1u);
    // The menu is asked for at the press point, rounded and turned into screen coordinates.
    EXPECT_EQ (asked[0], kb.localPointToGlobal (on (64).roundToInt()));

    // On a handle: no drag.
    const auto handle = kb.startHandleArea().getCentre().toFloat();
    kb.mouseDown (syntheticMouseEvent (kb, handle, right));
    // A right press on a handle starts no handle drag, so dragging to 36 leaves the start alone.
    EXPECT_EQ (kb.dragMode, PianoKeyboard::DragMode::none);
    kb.mouseDrag (syntheticMouseEvent (kb, on (36), right));
    EXPECT_TRUE (log.empty());
    EXPECT_EQ (asked.size(), 2u);

    // The left button still plays as before.
    click (64);
    // The left click on 64 first releases the chord still latched on 60.
    EXPECT_EQ (log, (Log { "up 60", "all up", "down 64", "up 64", "all up" }));
}

// A left-and-right chord: the framework passes on no second button while one is down, so the
// keyboard sees one press and one release. Driven through the window's own mouse handling, and
// with the release naming only the right button, as a host or another version of the framework
// may deliver it; either way the gesture the left button began ends with it.
TEST_F (Keyboard, ALeftAndRightChordEndsTheLeftButtonsGesture)
{
    struct Case
    {
        const char* what;
        std::function<juce::Point<float>()> pressAt;
        Log whileHeld;
    };

    // A press on a key sounds it while held; a press on a handle logs nothing.
    const Case cases[] = { { "on a key", [this] { return on (60); }, { "down 60" } },
                           { "on a range handle", [this] { return kb.startHandleArea().getCentre().toFloat(); }, {} } };

    ignoreXErrors();
    fixture.editor->addToDesktop (0);
    fixture.editor->setVisible (true);
    auto* peer = fixture.editor->getPeer();
    ASSERT_NE (peer, nullptr);
    // Each event is stamped 50 ms after the one before.
    juce::int64 time = juce::Time::currentTimeMillis();

    const auto send = [&] (juce::Point<float> at, juce::ModifierKeys buttons)
    {
        // The peer takes points in the editor's coordinates, so keyboard points are converted
        // first.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, fixture.editor->getLocalPoint (&kb, at), buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, time += 50);
    };

    const juce::ModifierKeys left (juce::ModifierKeys::leftButtonModifier), right (juce::ModifierKeys::rightButtonModifier),
        both (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::rightButtonModifier);

    const std::pair<const char*, std::function<void (juce::Point<float>)>> deliveries[] = {
        { "through the window",
          [&] (juce::Point<float> at)
          {
              // Move, left down, right added, left up, right up: the framework passes on only the
              // left press and a single release.
              send (at, {});
              send (at, left);
              send (at, both);
              send (at, right);
              send (at, {});
          } },
        { "with a release naming the right button",
          [&] (juce::Point<float> at)
          {
              // Delivered straight to the keyboard: a left press, then a release that names only
              // the right button.
              kb.mouseDown (syntheticMouseEvent (kb, at, left));
              kb.mouseUp (syntheticMouseEvent (kb, at, right));
          } },
    };

    for (const auto& [how, chord] : deliveries)
    for (const auto& c : cases)
    {
        log.clear();
        const auto at = c.pressAt();
        chord (at);
        EXPECT_EQ (kb.dragMode, PianoKeyboard::DragMode::none) << c.what << ", " << how;
        // Whatever the delivery, no drag and no note may outlive the gesture.
        EXPECT_TRUE (kb.heldNotes.empty()) << c.what << ", " << how;

        if (! c.whileHeld.empty())
        {
            // Only the first entry, the press, is checked.
            EXPECT_EQ (log.front(), c.whileHeld.front()) << c.what << ", " << how;
        }

        // A later left press on empty space drags nothing.
        log.clear();
        const juce::Point<float> empty (3.0f, 100.0f);
        send (empty, {});
        send (empty, left);
        send (empty + juce::Point<float> (200.0f, 0.0f), left);
        send (empty + juce::Point<float> (200.0f, 0.0f), {});
        EXPECT_TRUE (log.empty()) << c.what << ", " << how;
        // A press on empty space left of every key, dragged 200 to the right, must play nothing
        // and leave the range start at 48, so no gesture from the chord is still under way.
        EXPECT_EQ (kb.rangeStart, 48) << c.what << ", " << how;
    }
}
