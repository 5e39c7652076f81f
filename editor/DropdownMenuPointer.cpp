/*
 * Handles pointer, wheel, focus and key input for a dropdown menu and its one open submenu.
 * Pointer moves change the highlight through setHighlight, but a move that heads from the last
 * position towards the open submenu only records pendingIndex and starts a 16 ms timer.
 * timerCallback then completes or drops that switch in finishPendingSwitch, drives trackButton
 * while a press is tracked, and polls Shift for the header. The timer stops only when none of
 * those three needs it. lastMousePos is shared by these paths and is always updated after the
 * pointer's new position has been judged against it.
 */
#include "editor/DropdownMenu.h"

#include "editor/ShiftKey.h"

namespace
{
constexpr int tickIntervalMs = 16;
// Rows scrolled per unit of wheel delta: with itemHeight 24 and deltaY 0.1 a step is round(24 × 6
// × 0.1) = 14 pixels.
constexpr float wheelRowsPerUnit = 6.0f;

/** True when p lies inside or on the triangle abc. */
bool triangleContains (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c, juce::Point<float> p)
{
    // Sign of the cross product: positive on one side of the line from→to, negative on the other,
    // zero on it.
    const auto side = [] (juce::Point<float> from, juce::Point<float> to, juce::Point<float> q)
    { return (to.x - from.x) * (q.y - from.y) - (to.y - from.y) * (q.x - from.x); };

    const auto d1 = side (a, b, p), d2 = side (b, c, p), d3 = side (c, a, p);
    const bool anyNegative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool anyPositive = d1 > 0 || d2 > 0 || d3 > 0;
    // Inside when the three signs never disagree; a zero from lying on an edge does not count
    // against it.
    return ! (anyNegative && anyPositive);
}
} // namespace

bool DropdownMenu::isTowardsSubmenu (juce::Point<float> pointer) const
{
    // A pointer that has not moved is heading nowhere. It is also the triangle's own corner, so
    // counting it as inside would hold a switch back for as long as the pointer rests; refused,
    // a stop lets the held-back switch happen.
    if (submenu == nullptr || ! submenu->isVisible() || pointer == lastMousePos)
        return false;

    // The submenu's bounds, mapped from its parent into this menu's coordinates so they compare
    // with the pointer.
    const auto area = getLocalArea (submenu->getParentComponent(), submenu->getBounds()).toFloat();
    // The triangle's far side runs down the submenu's visible edge, inset past its shadow margin.
    const auto edge = area.getX() + (float) submenu->shadowMargin;
    return triangleContains (lastMousePos, { edge, area.getY() }, { edge, area.getBottom() }, pointer);
}

void DropdownMenu::stopTimerUnlessNeeded()
{
    // One timer serves button tracking, a pending switch and the Shift poll, so it stops only when
    // none of them is active.
    if (! trackingButton && ! submenuSwitchPending && ! headerFollowsShift())
        stopTimer();
}

void DropdownMenu::cancelPendingSwitch()
{
    submenuSwitchPending = false;
    pendingIndex = -1;
    stopTimerUnlessNeeded();
}

void DropdownMenu::setHighlight (int index, juce::Point<float> pointer)
{
    // Crossing other items on the way to an open submenu must not close it.
    if (submenu != nullptr && index != openSubmenuIndex && isTowardsSubmenu (pointer))
    {
        // Only the last item crossed is kept; it is the one highlighted if the switch goes ahead.
        pendingIndex = index;

        // The timer is started once per pending run, so repeated moves do not restart it.
        if (! submenuSwitchPending)
        {
            submenuSwitchPending = true;
            startTimer (tickIntervalMs);
        }

        return;
    }

    // The pointer is not heading for the submenu: any deferred switch is dropped and the highlight
    // moves at once.
    cancelPendingSwitch();
    moveHighlight (index);
}

void DropdownMenu::moveHighlight (int index)
{
    highlightedIndex = index;
    repaint();

    // An index of -1, one out of range or an item without sub-items closes the open submenu.
    if (index >= 0 && index < (int) items.size() && items[(size_t) index].hasSubmenu())
        showSubmenu (index);
    else if (submenu != nullptr)
        closeSubmenu();
}

void DropdownMenu::mouseMove (const juce::MouseEvent& e)
{
    const auto index = itemIndexAt (e.getPosition());

    if (index != highlightedIndex)
        setHighlight (index, e.position);

    lastMousePos = e.position;
}

void DropdownMenu::mouseExit (const juce::MouseEvent&)
{
    cancelPendingSwitch();

    // Leaving the menu for its open submenu keeps the parent item highlighted.
    if (submenu != nullptr && submenu->isVisible())
        return;

    highlightedIndex = -1;
    repaint();
}

void DropdownMenu::mouseDown (const juce::MouseEvent& e)
{
    // The overlay takes every click over the owner: one outside the panel only closes the menu
    // and never reaches the control below (a modal component that closes while the framework
    // asks it about a blocked click lets that click through).
    if (! panelBounds.contains (e.getPosition()) && ! isSubmenu)
        close();
}

void DropdownMenu::mouseUp (const juce::MouseEvent& e)
{
    selectItem (itemIndexAt (e.getPosition()));
}

void DropdownMenu::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // Content that fits needs no scrolling.
    if (visibleHeight >= contentHeight)
        return;

    const auto step = juce::roundToInt ((float) itemHeight * wheelRowsPerUnit * wheel.deltaY);
    // A positive deltaY scrolls towards the top; the offset stays within 0 … contentHeight −
    // visibleHeight.
    scrollOffset = juce::jlimit (0, contentHeight - visibleHeight, scrollOffset - step);
    repaint();
}

void DropdownMenu::focusLost (FocusChangeType)
{
    auto* focused = getCurrentlyFocusedComponent();

    // Focus moving into the submenu or one of its children keeps this menu open.
    if (submenu != nullptr && focused != nullptr && (focused == submenu.get() || submenu->isParentOf (focused)))
        return;

    if (! isSubmenu)
        close();
}

void DropdownMenu::inputAttemptWhenModal()
{
    close();
}

bool DropdownMenu::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();

    // Escape without Shift, Ctrl or Alt closes the whole chain from the root and is consumed; any
    // other key is passed on.
    if (key.getKeyCode() == juce::KeyPress::escapeKey && ! mods.isShiftDown() && ! mods.isCtrlDown() && ! mods.isAltDown())
    {
        rootMenu().close();
        return true;
    }

    return false;
}

bool DropdownMenu::keyStateChanged (bool, juce::Component*)
{
    // Returns false so the key event still reaches other listeners.
    pollShift();
    return false;
}

void DropdownMenu::pollShift()
{
    if (headerFollowsShift())
        setHeaderShown (isShiftKeyDownNow());
}

void DropdownMenu::trackButton()
{
    // Button state and pointer are read globally, not from an event, so this works from the timer.
    const bool down = juce::ModifierKeys::currentModifiers.isLeftButtonDown();
    const auto screen = pointerOnScreen();
    const auto position = getLocalPoint (nullptr, screen);
    const auto own = itemIndexAt (position);
    int inSubmenu = -1;
    bool overSubmenu = false;

    if (submenu != nullptr && submenu->isVisible())
    {
        const auto subPosition = submenu->getLocalPoint (nullptr, screen);
        inSubmenu = submenu->itemIndexAt (subPosition);
        // Anywhere inside the submenu's bounds counts, even between items.
        overSubmenu = inSubmenu >= 0 || submenu->getLocalBounds().contains (subPosition);
    }

    if (overSubmenu)
    {
        cancelPendingSwitch();

        if (highlightedIndex != openSubmenuIndex)
        {
            highlightedIndex = openSubmenuIndex;
            repaint();
        }

        if (submenu->highlightedIndex != inSubmenu)
        {
            submenu->highlightedIndex = inSubmenu;
            submenu->repaint();
        }
    }
    else if (own != highlightedIndex)
    {
        setHighlight (own, position.toFloat());
    }

    lastMousePos = position.toFloat();

    // A release is seen as a down-to-up change between ticks. An item in the submenu wins over one
    // in this menu.
    if (buttonWasDown && ! down)
    {
        trackingButton = false;

        if (inSubmenu >= 0)
            submenu->selectItem (inSubmenu);
        else if (own >= 0)
            selectItem (own);

        return;
    }

    buttonWasDown = down;

    // A button that is up without having been seen down ends tracking without choosing anything.
    if (! down)
        trackingButton = false;
}

void DropdownMenu::finishPendingSwitch (juce::Point<float> pointer)
{
    // An empty rectangle when no submenu is shown, so the containment test below fails.
    const auto submenuArea = submenu != nullptr && submenu->isVisible()
                               ? getLocalArea (submenu->getParentComponent(), submenu->getBounds()).toFloat()
                               : juce::Rectangle<float>();

    if (submenuArea.contains (pointer))
    {
        cancelPendingSwitch();
    }
    else if (! isTowardsSubmenu (pointer))
    {
        const auto index = pendingIndex;
        submenuSwitchPending = false;
        pendingIndex = -1;
        moveHighlight (index);
    }

    lastMousePos = pointer;
}

void DropdownMenu::timerCallback()
{
    if (trackingButton)
    {
        trackButton();

        // A release chose an item (and closed the menu), or the button is up: this tick is done.
        if (! trackingButton)
            return;
    }

    if (submenuSwitchPending)
        finishPendingSwitch (getLocalPoint (nullptr, pointerOnScreen()).toFloat());

    pollShift();
    stopTimerUnlessNeeded();
}
