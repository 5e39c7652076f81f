/*
 * Tests DropdownMenu, a modal overlay covering its owner that lays out a panel of rows under a
 * point, scrolls, highlights rows, opens submenus and reports the chosen item through onResult.
 * The Menu fixture builds an 800 × 414 owner with a target child and opens menus through open().
 * open() routes onResult into results and pointerOnScreen into a pointer the test sets. Tests feed
 * synthetic mouse events straight to the menu, or call timerCallback directly in place of the
 * menu's polling. The framework deletes a dismissed menu only when messages are pumped, so each
 * test closes and pumps before opening another; the destructor does the same and resets the global
 * modifier keys.
 */
#include "editor/DropdownMenu.h"
#include "fixture/IgnoreXErrors.h"
#include "fixture/MenuRows.h"
#include "support/MessagePump.h"
#include "ui/FigmaRenderer.h"
#include "ui/MenuTheme.h"
#include "ui/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
// Builds a leaf item, or a submenu owner when subItems is not empty.
MenuItem item (const juce::String& caption, int id, std::vector<MenuItem> subItems = {})
{
    MenuItem i;
    i.caption = caption;
    i.itemId = id;
    i.subItems = std::move (subItems);
    return i;
}

// A separator has no caption or id; the row tests below show it takes a shorter row than an item.
MenuItem separator()
{
    MenuItem i;
    i.isSeparator = true;
    return i;
}

// Ids run from 1 to count with captions "Item n", so numbered(3) gives ids 1, 2 and 3; a count of
// 0 or less gives an empty list.
std::vector<MenuItem> numbered (int count)
{
    std::vector<MenuItem> items;

    for (int i = 1; i <= count; ++i)
        items.push_back (item ("Item " + juce::String (i), i));

    return items;
}

/** Records whether anything reached it. */
struct Target : juce::Component
{
    // Counts presses, so a test can show that a click outside the menu never reached the control
    // beneath it.
    void mouseDown (const juce::MouseEvent&) override { ++presses; }
    int presses = 0;
};

/** An 800 × 414 owner with the embedded theme applied, as in the editor. Menus shown in it are
    closed and deleted by the end of the test. */
class Menu : public testing::Test
{
protected:
    // The target sits at 600,300 in the owner, away from where the tests open menus, so a press at
    // its centre lands outside the panel.
    Menu()
    {
        renderer.loadLayout();
        owner.setBounds (0, 0, 800, 414);
        owner.addAndMakeVisible (target);
        target.setBounds (600, 300, 150, 80);
    }

    ~Menu() override
    {
        // Tests set currentModifiers globally to fake a held button or Shift; clearing it keeps
        // that state from leaking into the next test.
        juce::ModifierKeys::currentModifiers = {};

        if (menu != nullptr)
            menu->close();

        // Pumping lets the framework delete a menu it dismissed; the SafePointer then reads null
        // and the delete below does nothing.
        pumpPendingMessages();
        delete menu.getComponent(); // only if the test never showed it
        owner.removeFromDesktop();
        getMenuTheme().releaseTypefaces();
    }

    // Replaces menu with a fresh instance on each call, so the previous one must already be closed
    // and pumped. at is in owner coordinates and converted to screen space for show; the pointer
    // lambda reads the fixture's pointer so movePointerTo controls what the menu polls.
    DropdownMenu& open (juce::Point<int> at, std::vector<MenuItem> items, float scale = 1.0f)
    {
        menu = new DropdownMenu();
        menu->onResult = [this] (int id, bool header) { results.push_back ({ id, header }); };
        menu->pointerOnScreen = [this] { return pointer; };
        menu->show (owner.localPointToGlobal (at), items, scale, &owner);
        return *menu;
    }

    /** Puts the owner on screen, for events that go through the framework's own dispatch. */
    void putOnScreen()
    {
        ignoreXErrors();
        owner.setTopLeftPosition (100, 100);
        owner.addToDesktop (0);
        owner.setVisible (true);
        pumpPendingMessages();
    }

    /** Where the menus poll the pointer, in a component's coordinates. */
    void movePointerTo (juce::Component& c, juce::Point<int> at)
    {
        pointer = c.localPointToGlobal (at);
    }

    // Returns (0,0) when centreOf finds no centre for the index, so a bad index shows up as a
    // wrong position rather than a crash.
    juce::Point<int> rowCentre (DropdownMenu& m, int index) const
    {
        return menurows::centreOf (m, index).value_or (juce::Point<int>());
    }

    void moveTo (DropdownMenu& m, juce::Point<float> at)
    {
        // Calls mouseMove directly instead of going through the framework's dispatch, so no window
        // has to be on screen.
        m.mouseMove (syntheticMouseEvent (m, at));
    }

    /** From "More" (row 0) down and right over "Two" (row 1), inside the triangle towards the
        open submenu but not yet over the submenu's shadow margin, which overlaps the panel.
        Returns where the pointer ends. */
    juce::Point<float> headForSubmenu (DropdownMenu& m)
    {
        const auto right = (float) m.panelArea().getRight();
        moveTo (m, { right - 40.0f, (float) rowCentre (m, 0).y });
        const juce::Point<float> two (right - 12.0f, (float) rowCentre (m, 1).y);
        moveTo (m, two);
        return two;
    }

    FigmaRenderer renderer;
    juce::Component owner;
    Target target;
    // Reads null once the framework has deleted the menu, which is how tests check the deletion.
    juce::Component::SafePointer<DropdownMenu> menu;
    std::vector<std::pair<int, bool>> results;
    // Screen position returned to menus by pointerOnScreen; it starts at (0,0) until a test moves
    // it.
    juce::Point<int> pointer;
};
} // namespace

TEST_F (Menu, TwoItemsMakeAFiftySixPixelPanel)
{
    auto& m = open ({ 200, 100 }, numbered (2));

    // At scale 1 items are 24 high and the padding is 4, so 2 × 24 + 2 × 4 = 56; panelBounds adds
    // an 8-pixel shadow margin on each side, making 72.
    EXPECT_EQ (m.panelArea().getHeight(), 56);
    EXPECT_EQ (m.panelBounds.getHeight(), 72);
    EXPECT_GE (m.panelArea().getWidth(), 100);
    // The panel's left edge is the point, its top 2 pixels below it.
    EXPECT_EQ (m.panelArea().getPosition(), juce::Point<int> (200, 102));
    EXPECT_EQ (m.getBounds(), owner.getLocalBounds()) << "an overlay over the whole owner";
    EXPECT_TRUE (m.isCurrentlyModal());
}

TEST_F (Menu, MetricsScaleWithTheWindow)
{
    auto& m = open ({ 200, 100 }, numbered (2), 1.5f);

    EXPECT_EQ (m.itemHeight, 36);
    EXPECT_EQ (m.padding, 6);
    EXPECT_EQ (m.shadowMargin, 12);
    EXPECT_EQ (m.leftPad, 36);
    EXPECT_EQ (m.panelArea().getHeight(), 2 * 36 + 12);
    EXPECT_GE (m.panelArea().getWidth(), 150);
    // The 2-pixel drop below the point scales too: 100 + 2 × 1.5 = 103.
    EXPECT_EQ (m.panelArea().getPosition(), juce::Point<int> (200, 103));
}

TEST_F (Menu, NearTheBottomTheListShrinksBeforeItMovesUp)
{
    struct Case
    {
        int pointY;
        int visible;
        int panelTop;
        bool scrollbar;
    };

    // Ten items are 240 high; the shadow margin and padding take 12 on each side.
    const Case cases[] = { { 100, 240, 102, false },
                           { 300, 96, 302, true },  // shrinks to fit below the point
                           { 330, 72, 326, true },  // three items are the least; then it moves up
                           { 400, 72, 326, true } };

    // Width without a scrollbar, measured from a menu that fits all ten rows; a shrunk list is 8
    // pixels wider because of its scrollbar.
    const auto plainWidth = open ({ 50, 10 }, numbered (10)).panelArea().getWidth();
    menu->close();
    pumpPendingMessages();

    for (const auto& c : cases)
    {
        // At y 300 the panel area's top is 302, and 414 − 302 − 12 leaves 100, rounded down to
        // four rows, 96. At y 330 only 70 would be left, under the three-row minimum of 72, so the
        // panel area moves up until panelBounds ends at 414: 414 − 8 − (72 + 8) = 326.
        auto& m = open ({ 200, c.pointY }, numbered (10));
        EXPECT_EQ (m.visibleHeight, c.visible) << c.pointY;
        EXPECT_EQ (m.panelArea().getY(), c.panelTop) << c.pointY;
        EXPECT_LE (m.panelBounds.getBottom(), 414) << c.pointY;
        EXPECT_EQ (m.panelArea().getWidth(), plainWidth + (c.scrollbar ? 8 : 0)) << c.pointY;
        m.close();
        pumpPendingMessages();
    }
}

TEST_F (Menu, NearTheRightEdgeItMovesLeftButNeverPastZero)
{
    // From x 790 a panel at least 100 wide would pass 800, so it moves left until its shadow edge
    // meets the owner's right edge.
    auto& right = open ({ 790, 50 }, numbered (2));
    EXPECT_EQ (right.panelBounds.getRight(), 800);
    right.close();
    pumpPendingMessages();

    // A point left of the owner clamps panelBounds, shadow included, to x 0.
    auto& left = open ({ -60, 50 }, numbered (2));
    EXPECT_EQ (left.panelBounds.getX(), 0);
}

TEST_F (Menu, ItemRowsAreFoundByPositionSeparatorsNever)
{
    auto& m = open ({ 100, 100 }, { item ("One", 1), separator(), item ("Two", 2) });
    const auto x = m.listArea().getCentreX();
    const auto top = m.listArea().getY();

    // One covers 0–23 from the list top, the separator 24–32, and Two 33–56. The separator, the
    // row above the list and the rows past its end give −1. Indices count the separator, so Two is
    // index 2.
    const std::pair<int, int> cases[] = { { top, 0 },      { top + 23, 0 }, { top + 24, -1 }, { top + 32, -1 },
                                          { top + 33, 2 }, { top + 56, 2 }, { top + 57, -1 }, { top - 1, -1 } };

    for (const auto& [y, index] : cases)
        EXPECT_EQ (m.itemIndexAt ({ x, y }), index) << y - top;

    // Two pixels in from the panel area's left edge lies inside the 4-pixel padding, outside every
    // row.
    EXPECT_EQ (m.itemIndexAt ({ m.panelArea().getX() + 2, top + 5 }), -1) << "inside the padding";
}

TEST_F (Menu, TheWheelScrollsOnlyALongListAndNeverPastItsEnds)
{
    auto& m = open ({ 100, 20 }, numbered (3));
    m.mouseWheelMove (syntheticMouseEvent (m, {}), { 0.0f, -1.0f, false, false, false });
    EXPECT_EQ (m.scrollOffset, 0) << "nothing to scroll";
    m.close();
    pumpPendingMessages();

    // Built by hand so maximumHeight can be set before show; storing it in menu lets the fixture
    // close it.
    auto* longMenu = new DropdownMenu();
    menu = longMenu;
    longMenu->maximumHeight = 100;
    longMenu->show ({ 100, 20 }, numbered (20), 1.0f, &owner);
    ASSERT_EQ (longMenu->visibleHeight, 100);

    // Each unit of wheel delta moves 144 pixels, six rows, and a negative delta scrolls down. −0.5
    // gives 72 and −1 adds 144 for 216. −10 stops at 20 × 24 − 100 = 380. 0.25 moves back 36 to
    // 344, and 10 stops at 0.
    const std::pair<float, int> steps[] = { { -0.5f, 72 }, { -1.0f, 216 }, { -10.0f, 380 }, { 0.25f, 344 }, { 10.0f, 0 } };

    for (const auto& [delta, offset] : steps)
    {
        longMenu->mouseWheelMove (syntheticMouseEvent (*longMenu, {}), { 0.0f, delta, false, false, false });
        EXPECT_EQ (longMenu->scrollOffset, offset) << delta;
    }
}

TEST_F (Menu, AClickOnAnItemReportsItOnceAndDeletesTheMenu)
{
    auto& m = open ({ 100, 100 }, { item ("One", 1), item ("Two", 2) });
    const auto at = rowCentre (m, 1).toFloat();

    // One press and two releases: a single entry in results shows that the second release, after
    // the menu has closed, reports nothing.
    m.mouseDown (syntheticMouseEvent (m, at, juce::ModifierKeys::leftButtonModifier));
    m.mouseUp (syntheticMouseEvent (m, at));
    m.mouseUp (syntheticMouseEvent (m, at));

    EXPECT_EQ (results, (std::vector<std::pair<int, bool>> { { 2, false } }));
    EXPECT_FALSE (m.isVisible());
    EXPECT_FALSE (m.isCurrentlyModal());

    // The menu is hidden and no longer modal at once, but it is deleted only when pending messages
    // run.
    pumpPendingMessages();
    EXPECT_EQ (menu.getComponent(), nullptr) << "the framework deletes a dismissed root menu";
}

TEST_F (Menu, DisabledItemsSeparatorsAndSubmenuOwnersAreNeverChosen)
{
    auto disabled = item ("Off", 3);
    disabled.enabled = false;
    auto& m = open ({ 100, 100 }, { disabled, separator(), item ("More", 4, { item ("Inner", 5) }) });

    // Row 0 is disabled and row 2 owns a submenu, so releasing over either reports nothing.
    for (const int row : { 0, 2 })
    {
        const auto at = rowCentre (m, row).toFloat();
        m.mouseUp (syntheticMouseEvent (m, at));
    }

    // 28 below the list top lies within the separator's row, 24–32.
    m.mouseUp (syntheticMouseEvent (m, { (float) m.listArea().getCentreX(), (float) m.listArea().getY() + 28.0f }));
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (m.isVisible());
}

TEST_F (Menu, HoverOpensASubmenuThatADiagonalMoveKeepsOpen)
{
    auto& m = open ({ 100, 100 }, { item ("More", 1, { item ("Inner A", 11), item ("Inner B", 12) }), item ("Two", 2), item ("Three", 3) });

    // Hovering a submenu owner opens its submenu straight away and highlights the row.
    const auto more = rowCentre (m, 0);
    moveTo (m, more.toFloat());
    ASSERT_NE (m.submenu, nullptr);
    EXPECT_EQ (m.highlightedIndex, 0);
    // The submenu's panel area, offset by the submenu component's own position, starts where this
    // panel ends.
    EXPECT_EQ (m.submenu->panelArea().getX() + m.submenu->getX(), m.panelArea().getRight()) << "opens at the panel's right edge";

    // Moving towards the open submenu records row 1 as pending, but row 0 stays highlighted and
    // the submenu stays open.
    const auto two = headForSubmenu (m);
    EXPECT_EQ (m.highlightedIndex, 0) << "held back while heading for the submenu";
    EXPECT_NE (m.submenu, nullptr);
    EXPECT_TRUE (m.submenuSwitchPending);
    EXPECT_EQ (m.pendingIndex, 1);

    // The pointer stops there: the next 16 ms tick lets the switch happen.
    movePointerTo (m, two.toInt());
    // Called directly in place of the timer's tick; the polled pointer now rests where the move
    // ended, so the pending switch goes through, and since Two has no submenu the open one closes.
    m.timerCallback();
    EXPECT_EQ (m.highlightedIndex, 1);
    EXPECT_EQ (m.submenu, nullptr);
    EXPECT_FALSE (m.submenuSwitchPending);
}

TEST_F (Menu, ReachingTheSubmenuCancelsTheHeldBackSwitch)
{
    auto& m = open ({ 100, 100 }, { item ("More", 1, { item ("Inner A", 11), item ("Inner B", 12) }), item ("Two", 2) });
    moveTo (m, rowCentre (m, 0).toFloat());
    headForSubmenu (m);
    ASSERT_TRUE (m.submenuSwitchPending);

    auto& sub = *m.submenu;
    // The pointer is set at the centre of the submenu's panel, in screen coordinates.
    movePointerTo (sub, sub.panelArea().getCentre());
    // With the pointer inside the submenu, the tick drops the pending switch instead of carrying
    // it out.
    m.timerCallback();
    EXPECT_FALSE (m.submenuSwitchPending);
    EXPECT_EQ (m.highlightedIndex, 0);
    EXPECT_NE (m.submenu, nullptr);
}

TEST_F (Menu, EscapeInASubmenuClosesEverythingAndReportsNothing)
{
    auto& m = open ({ 100, 100 }, { item ("More", 1, { item ("Inner", 11) }) });
    moveTo (m, rowCentre (m, 0).toFloat());
    ASSERT_NE (m.submenu, nullptr);

    EXPECT_FALSE (m.submenu->keyPressed (juce::KeyPress ('a'), m.submenu.get())) << "other keys are not ours";
    // Escape in a submenu closes the root menu as well, without calling onResult.
    EXPECT_TRUE (m.submenu->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey), m.submenu.get()));
    EXPECT_FALSE (m.isVisible());
    EXPECT_TRUE (results.empty());

    pumpPendingMessages();
    EXPECT_EQ (menu.getComponent(), nullptr);
}

TEST_F (Menu, AClickOutsideClosesWithoutReachingTheControlBelow)
{
    // The owner needs a peer so events can go through the framework's dispatch, where modal
    // handling applies.
    putOnScreen();
    auto& m = open ({ 100, 100 }, numbered (2));
    auto* peer = owner.getPeer();
    ASSERT_NE (peer, nullptr);

    const auto at = target.getBounds().getCentre().toFloat();
    const auto time = juce::Time::currentTimeMillis();
    // A press and a release 10 ms apart at the target's centre, in the peer's coordinates, which
    // are the owner's here.
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, juce::ModifierKeys::leftButtonModifier,
                            juce::MouseInputSource::defaultPressure, 0.0f, time);
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {}, juce::MouseInputSource::defaultPressure, 0.0f,
                            time + 10);

    EXPECT_EQ (target.presses, 0);
    EXPECT_FALSE (m.isVisible());
    EXPECT_TRUE (results.empty());
}

TEST_F (Menu, PressDragReleaseChoosesTheItemUnderThePointer)
{
    // A left button held when the menu opens makes it follow the button, so the release chooses.
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
    auto& m = open ({ 100, 100 }, { item ("One", 1), separator(), item ("Two", 2) });
    ASSERT_TRUE (m.trackingButton);

    // Released over the separator: nothing is chosen and the menu stays.
    movePointerTo (m, { m.listArea().getCentreX(), m.listArea().getY() + 28 });
    // The first tick sees the button still held; the second sees it released over the separator,
    // stops tracking and chooses nothing.
    m.timerCallback();
    juce::ModifierKeys::currentModifiers = {};
    m.timerCallback();
    EXPECT_TRUE (results.empty());
    EXPECT_TRUE (m.isVisible());
    EXPECT_FALSE (m.trackingButton);

    menu->close();
    pumpPendingMessages();

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::leftButtonModifier;
    auto& again = open ({ 100, 100 }, { item ("One", 1), separator(), item ("Two", 2) });
    movePointerTo (again, rowCentre (again, 2));
    // The tick highlights the row under the pointer, and the following release reports its id, 2.
    again.timerCallback();
    EXPECT_EQ (again.highlightedIndex, 2);
    juce::ModifierKeys::currentModifiers = {};
    again.timerCallback();
    EXPECT_EQ (results, (std::vector<std::pair<int, bool>> { { 2, false } }));
}

TEST_F (Menu, TheHeaderRowShowsWhileShiftIsHeld)
{
    // Built by hand so headerText is set before show.
    auto* m = new DropdownMenu();
    menu = m;
    m->headerText = "Header";
    m->onResult = [this] (int id, bool header) { results.push_back ({ id, header }); };
    m->show ({ 100, 100 }, numbered (2), 1.0f, &owner);
    const auto panelHeight = m->panelBounds.getHeight();
    EXPECT_TRUE (m->isTimerRunning()) << "a header is polled for";

    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::shiftModifier;
    // With Shift held, the tick shows the header, and the panel grows by 18 pixels.
    m->timerCallback();
    EXPECT_TRUE (m->headerShown);
    EXPECT_EQ (m->panelBounds.getHeight(), panelHeight + 18);
    EXPECT_EQ (m->itemIndexAt ({ m->listArea().getCentreX(), m->listArea().getY() + 5 }), -1) << "the header is no item";

    const auto at = rowCentre (*m, 1).toFloat();
    m->mouseUp (syntheticMouseEvent (*m, at));
    EXPECT_EQ (results, (std::vector<std::pair<int, bool>> { { 2, true } })) << "the result tells the header was shown";
}

TEST_F (Menu, LosingFocusOrABlockedClickElsewhereClosesIt)
{
    auto& first = open ({ 100, 100 }, numbered (2));
    first.focusLost (juce::Component::focusChangedDirectly);
    EXPECT_FALSE (first.isVisible()) << "focus went elsewhere";
    pumpPendingMessages();

    auto& second = open ({ 100, 100 }, numbered (2));
    // Called as for a click the modal state blocked elsewhere; the menu closes without reporting
    // anything.
    second.inputAttemptWhenModal();
    EXPECT_FALSE (second.isVisible());
    EXPECT_TRUE (results.empty());
    pumpPendingMessages();
    // Both menus have been deleted once messages are pumped.
    EXPECT_EQ (menu.getComponent(), nullptr);
}
