#pragma once

#include "editor/MenuItem.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The plug-in's own pop-up menu, drawn in the shared menu theme's colours and metrics, scaled
    with the window. It supports check marks, disabled items, separators, submenus that open on
    hover (and stay open while the pointer heads for them), scrolling, press-drag-release
    selection and a header row, shown while Shift is held or from the start.

    Create it with new, set onResult, and show it: a root menu is modal until it closes and is
    then deleted by the framework. The result is reported at most once, after the menus have
    closed; closing any other way reports nothing. Message thread only. */
class DropdownMenu : public juce::Component,
                     public juce::KeyListener,
                     public juce::Timer
{
public:
    DropdownMenu();
    ~DropdownMenu() override;

    /** Lays the menu out for the items and opens it at a screen position: as an overlay of the
        owner when there is one, else in a window of its own. */
    void show (juce::Point<int> screenPosition, const std::vector<MenuItem>& items, float scale, juce::Component* owner);

    /** Closes this menu and its submenus; a root menu leaves the modal state. */
    void close();

    /** The index of the item row at a point, or -1. Separators never count; disabled items do. */
    int itemIndexAt (juce::Point<int> position) const;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void focusLost (FocusChangeType) override;
    void inputAttemptWhenModal() override;

    using juce::Component::keyPressed;
    using juce::Component::keyStateChanged;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    bool keyStateChanged (bool isKeyDown, juce::Component*) override;

    void timerCallback() override;

    std::function<void (int itemId, bool headerShown)> onResult;

    /** Where the pointer is on screen, polled while a press is tracked or a submenu switch is
        held back; the framework's main mouse position unless replaced. Submenus share it. */
    std::function<juce::Point<int>()> pointerOnScreen = [] { return juce::Desktop::getMousePosition(); };
    int minimumWidth = 0;
    int maximumHeight = 0;
    juce::String headerText;
    bool opensUpward = false;

    /** Shows the header row from the start, whatever Shift does: a title for what the menu sets,
        in bold at the items' size. */
    bool headerAlwaysShown = false;

    // Layout and pointer state, readable for inspection.
    bool headerShown = false;
    bool isSubmenu = false;
    DropdownMenu* parentMenu = nullptr;
    std::vector<MenuItem> items;
    float scale = 1.0f;
    int highlightedIndex = -1;
    int openSubmenuIndex = -1;
    juce::Component* owner = nullptr;
    std::unique_ptr<DropdownMenu> submenu;
    juce::Rectangle<int> panelBounds;
    bool submenuSwitchPending = false;
    int pendingIndex = -1;
    juce::Point<float> lastMousePos;
    bool trackingButton = false;
    bool buttonWasDown = false;
    int scrollOffset = 0;
    int visibleHeight = 0;
    int contentHeight = 0;
    int itemHeight = 24, separatorHeight = 9, headerHeight = 20, padding = 4, leftPad = 18, cornerRadius = 6,
        shadowMargin = 16;

    /** The panel: panelBounds without the shadow margin. */
    juce::Rectangle<int> panelArea() const { return panelBounds.reduced (shadowMargin); }

    /** The visible part of the list. */
    juce::Rectangle<int> listArea() const;

    /** Where the header's text goes, and its font: a title in bold at the items' size, lined up
        with their captions, or the Shift header at the theme's header size. */
    juce::Rectangle<int> headerTextArea() const;
    juce::Font headerFont() const;

private:
    void showSubmenu (int index);
    void closeSubmenu();
    void setHighlight (int index, juce::Point<float> pointer);
    void moveHighlight (int index);
    void selectItem (int index);
    void setHeaderShown (bool shown);
    bool isTowardsSubmenu (juce::Point<float> pointer) const;
    void cancelPendingSwitch();
    void stopTimerUnlessNeeded();
    void pollShift();
    bool headerFollowsShift() const { return headerText.isNotEmpty() && ! headerAlwaysShown; }
    void trackButton();
    void finishPendingSwitch (juce::Point<float> pointer);

    /** Design units at the menu's scale, rounded. */
    int px (float units) const { return juce::roundToInt (units * scale); }

    DropdownMenu& rootMenu();
    juce::Font itemFont() const;
    int contentWidth (const std::vector<MenuItem>& list) const;
    int titleWidth() const;
    int rowHeight (const MenuItem& item) const { return item.isSeparator ? separatorHeight : itemHeight; }
    int listTop() const;
    int rowTop (int index) const;
    int fullContentHeight() const;
    int limitedHeight (int height) const;

    void paintShadow (juce::Graphics&, juce::Rectangle<float> panel) const;
    void paintItem (juce::Graphics&, int index, int y) const;
    void paintTick (juce::Graphics&, juce::Rectangle<float> cell, float fontHeight) const;
    void paintScrollbar (juce::Graphics&) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DropdownMenu)
};
