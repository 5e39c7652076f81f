/*
 * Lays out, places, opens and closes the menu, and handles submenus and item selection. show first
 * sizes all metrics from the theme at the menu's scale, then computes the panel's width and
 * height. It places the panel in one of three ways: as a child of the root menu for a submenu, as
 * an overlay covering the owner with the panel drawn at panelBounds, or in a temporary desktop
 * window. Row positions are recomputed on demand from items, the header and scrollOffset, so
 * scrolling changes only scrollOffset. A selection is reported through the root: its callback is
 * moved out, every menu closes, and only then is the callback called.
 */
#include "editor/DropdownMenu.h"

#include "ui/JuceCompat.h"
#include "ui/MenuTheme.h"

namespace
{
constexpr int tickIntervalMs = 16;
constexpr float minimumWidthUnits = 100.0f;
constexpr float labelExtraUnits = 16.0f;
constexpr float chevronRoomUnits = 12.0f;
constexpr float scrollbarRoomUnits = 8.0f;
constexpr float gapUnits = 2.0f;
constexpr int minimumVisibleItems = 3;
} // namespace

DropdownMenu::DropdownMenu() = default;

// The submenu is destroyed while this menu still exists, and this menu stops listening to its own
// keys.
DropdownMenu::~DropdownMenu()
{
    stopTimer();
    submenu.reset();
    removeKeyListener (this);
}

// The root is the menu with no parent; submenus reach it through parentMenu.
DropdownMenu& DropdownMenu::rootMenu()
{
    auto* menu = this;

    while (menu->parentMenu != nullptr)
        menu = menu->parentMenu;

    return *menu;
}

juce::Font DropdownMenu::itemFont() const
{
    const auto& theme = getMenuTheme();
    return compat::makeFontOfHeight (theme.regularTypeface, theme.menuSize * scale);
}

// Each row's width is the label's glyph width plus the extra label room and leftPad, plus chevron
// room for a submenu. Separators are ignored, and an empty list gives 0. Example at scale 2: an
// 80-pixel label gives 80 + 32 + 36 = 148, or 172 with a submenu.
int DropdownMenu::contentWidth (const std::vector<MenuItem>& list) const
{
    const auto font = itemFont();
    int widest = 0;

    for (const auto& item : list)
    {
        if (item.isSeparator)
            continue;

        juce::GlyphArrangement glyphs;
        glyphs.addLineOfText (font, item.label(), 0.0f, 0.0f);
        auto width = juce::roundToInt (glyphs.getBoundingBox (0, -1, true).getWidth())
                     + px (labelExtraUnits) + leftPad;

        if (item.hasSubmenu())
            width += px (chevronRoomUnits);

        widest = juce::jmax (widest, width);
    }

    return widest;
}

int DropdownMenu::titleWidth() const
{
    // Only an always-shown title widens the panel; a header that follows Shift never does.
    if (! headerShown || ! headerAlwaysShown)
        return 0;

    // The title is drawn without ellipsis, so the panel takes its whole width.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (headerFont(), headerText, 0.0f, 0.0f);
    return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getRight()) + leftPad + 2 * padding;
}

int DropdownMenu::fullContentHeight() const
{
    auto height = headerShown ? headerHeight : 0;

    for (const auto& item : items)
        height += rowHeight (item);

    return height;
}

int DropdownMenu::limitedHeight (int height) const
{
    const auto limit = px ((float) maximumHeight);
    // maximumHeight is in design units, and 0 means no limit. Example: 200 at scale 1.5 gives a
    // limit of 300, so content of 420 is cut to 300.
    return maximumHeight >= 1 && limit >= 1 && height > limit ? limit : height;
}

juce::Rectangle<int> DropdownMenu::listArea() const
{
    const auto panel = panelArea();
    return { panel.getX(), panel.getY() + padding, panel.getWidth(), visibleHeight };
}

int DropdownMenu::listTop() const
{
    // The header scrolls with the rows, so the first row starts below it and moves up by
    // scrollOffset.
    return panelArea().getY() + padding - scrollOffset + (headerShown ? headerHeight : 0);
}

int DropdownMenu::rowTop (int index) const
{
    auto top = listTop();

    for (int i = 0; i < index && i < (int) items.size(); ++i)
        top += rowHeight (items[(size_t) i]);

    return top;
}

int DropdownMenu::itemIndexAt (juce::Point<int> position) const
{
    const auto list = listArea();
    const auto panel = panelArea();
    auto top = listTop();

    // Points in the side padding columns never hit a row.
    if (position.x < panel.getX() + padding || position.x >= panel.getRight() - padding)
        return -1;

    for (int i = 0; i < (int) items.size(); ++i)
    {
        const auto& item = items[(size_t) i];
        const auto bottom = top + rowHeight (item);
        // Rows scrolled wholly out of the list area cannot be hit, even though their tops keep
        // advancing.
        const bool visible = bottom > list.getY() && top < list.getBottom();

        if (! item.isSeparator && visible && position.y >= top && position.y < bottom)
            return i;

        top = bottom;
    }

    return -1;
}

void DropdownMenu::show (juce::Point<int> screenPosition, const std::vector<MenuItem>& newItems, float newScale,
                         juce::Component* newOwner)
{
    items = newItems;
    scale = newScale;
    highlightedIndex = openSubmenuIndex = -1;
    scrollOffset = 0;
    owner = newOwner;
    // A Shift-driven header always starts hidden; only an always-shown title with text starts
    // visible.
    headerShown = headerAlwaysShown && headerText.isNotEmpty();

    const auto& theme = getMenuTheme();
    // scale is set above first, because px reads it for every metric.
    itemHeight = px ((float) theme.itemHeight);
    separatorHeight = px ((float) theme.separatorHeight);
    headerHeight = px ((float) theme.headerHeight);
    padding = px ((float) theme.padding);
    leftPad = px ((float) theme.leftPad);
    cornerRadius = px ((float) theme.cornerRadius);
    shadowMargin = px ((float) theme.shadowMargin);

    // The width is the largest of the item widths, 100 design units, minimumWidth scaled, and the
    // title's width.
    auto w = juce::jmax (contentWidth (items), px (minimumWidthUnits), px ((float) minimumWidth), titleWidth());

    contentHeight = fullContentHeight();
    visibleHeight = limitedHeight (contentHeight);
    const bool scrolls = visibleHeight < contentHeight;

    if (scrolls)
        w += px (scrollbarRoomUnits);

    auto outerWidth = w + 2 * shadowMargin;
    // The outer box adds the shadow margin on every side and the padding above and below the list.
    auto outerHeight = visibleHeight + 2 * (padding + shadowMargin);
    const auto gap = px (gapUnits);

    if (isSubmenu)
    {
        auto& root = rootMenu();
        // A submenu is placed in the root menu's coordinates and clamped inside the root, whether
        // the root is an owner overlay or its own window.
        const auto p = root.getLocalPoint (nullptr, screenPosition);
        auto x = p.x - shadowMargin;
        auto y = p.y - shadowMargin + gap;

        if (x + outerWidth > root.getWidth())
            x = root.getWidth() - outerWidth;

        if (y + outerHeight > root.getHeight())
            y = root.getHeight() - outerHeight;

        panelBounds = { 0, 0, outerWidth, outerHeight };
        setBounds (juce::jmax (0, x), juce::jmax (0, y), outerWidth, outerHeight);
        root.addChildComponent (this);
    }
    else if (owner != nullptr)
    {
        // The component covers the whole owner, and only panelBounds inside it is drawn. Opening
        // upward puts the panel's visible bottom a gap above the point.
        const auto p = owner->getLocalPoint (nullptr, screenPosition);
        const auto ownerWidth = owner->getWidth(), ownerHeight = owner->getHeight();
        auto x = p.x - shadowMargin;
        auto y = opensUpward ? p.y + shadowMargin - gap - outerHeight : p.y - shadowMargin + gap;

        if (x + outerWidth > ownerWidth)
            x = ownerWidth - outerWidth;

        x = juce::jmax (0, x);

        // Near the bottom the list first gives up rows (down to three) and only then moves up.
        if (! opensUpward && y + outerHeight > ownerHeight)
        {
            const auto inner = padding + shadowMargin;
            // The available room is kept, but never below three rows. Example: owner height 400,
            // inner 20 and y 250 leave 110; a 200-pixel list shrinks to 110 and fits exactly. With
            // only 50 left, 72 rows' worth is kept, and the check below moves the panel up.
            const auto v = juce::jmax (ownerHeight - 2 * inner - y, minimumVisibleItems * itemHeight);

            if (v < visibleHeight)
            {
                visibleHeight = v;
                outerHeight = 2 * inner + v;

                // A list that has only now started to scroll gains the scrollbar room it did not
                // get earlier.
                if (! scrolls && v < contentHeight)
                    outerWidth = w + px (scrollbarRoomUnits) + 2 * shadowMargin;
            }
        }

        if (y + outerHeight > ownerHeight)
            y = ownerHeight - outerHeight;

        panelBounds = { x, juce::jmax (0, y), outerWidth, outerHeight };
        setBounds (owner->getLocalBounds());
        setOpaque (false);
        owner->addChildComponent (this);
    }
    else
    {
        // A menu without an owner opens in its own window at screen coordinates, with no clamping
        // to the screen.
        const auto y = opensUpward ? screenPosition.y + shadowMargin - gap - outerHeight
                                   : screenPosition.y - shadowMargin + gap;
        panelBounds = { 0, 0, outerWidth, outerHeight };
        setBounds (screenPosition.x - shadowMargin, y, outerWidth, outerHeight);
        addToDesktop (juce::ComponentPeer::windowIsTemporary);
    }

    setVisible (true);
    toFront (true);
    setWantsKeyboardFocus (true);
    grabKeyboardFocus();
    addKeyListener (this);

    if (! isSubmenu)
        enterModalState (true, nullptr, true);

    if (! isSubmenu)
    {
        // If the menu was opened by a press still held, tracking starts so that a drag and release
        // can select. The timer runs only for that or for polling Shift.
        if (juce::ModifierKeys::currentModifiers.isLeftButtonDown())
            trackingButton = buttonWasDown = true;

        if (trackingButton || headerFollowsShift())
            startTimer (tickIntervalMs);
    }
}

void DropdownMenu::close()
{
    // Tracking and any pending switch are cleared before the timer stops, so no later tick acts on
    // them.
    trackingButton = buttonWasDown = false;
    submenuSwitchPending = false;
    pendingIndex = -1;
    stopTimer();
    closeSubmenu();
    removeKeyListener (this);

    // Only the root entered the modal state, so only the root leaves it.
    if (! isSubmenu && isCurrentlyModal (false))
        exitModalState (0);

    setVisible (false);

    if (isOnDesktop())
        removeFromDesktop();
}

void DropdownMenu::closeSubmenu()
{
    if (submenu != nullptr)
    {
        submenu->close();
        submenu.reset();
    }

    openSubmenuIndex = -1;
}

void DropdownMenu::showSubmenu (int index)
{
    // Hovering the already-open row does nothing; any other index first closes the open submenu,
    // even an index that opens nothing.
    if (index == openSubmenuIndex)
        return;

    closeSubmenu();

    if (index < 0 || index >= (int) items.size() || ! items[(size_t) index].hasSubmenu())
        return;

    const auto& subItems = items[(size_t) index].subItems;
    openSubmenuIndex = index;
    submenu = std::make_unique<DropdownMenu>();
    submenu->isSubmenu = true;
    submenu->parentMenu = this;
    // The submenu inherits the height limit and pointer source, but not the header text.
    submenu->maximumHeight = maximumHeight;
    submenu->pointerOnScreen = pointerOnScreen;

    const auto estimate = juce::jmax (contentWidth (subItems), px (minimumWidthUnits));
    const auto y = rowTop (index);
    // At this x the submenu's panel starts at this panel's right edge, and its top sits a gap
    // below the row's top.
    auto x = panelBounds.getRight() - shadowMargin;

    // Open to the left when the right side has no room inside the root menu.
    if (localPointToGlobal (juce::Point<int> (x, y)).x + estimate > rootMenu().getScreenBounds().getRight())
        x = panelBounds.getX() + shadowMargin - estimate;

    submenu->show (localPointToGlobal (juce::Point<int> (x, y)), subItems, scale, owner);
}

void DropdownMenu::selectItem (int index)
{
    if (index < 0 || index >= (int) items.size())
        return;

    const auto& item = items[(size_t) index];

    // Separators, disabled items and submenu parents select nothing and keep the menus open.
    if (item.isSeparator || ! item.enabled || item.hasSubmenu())
        return;

    // Closing may delete this menu (a submenu), so take everything needed first.
    const auto id = item.itemId;
    // The flag is this menu's own headerShown, which may differ from the root's when the item lies
    // in a submenu.
    const auto flag = headerShown;
    auto& root = rootMenu();
    // The callback is moved out and cleared before closing, so the result can be reported only
    // once.
    auto callback = std::move (root.onResult);
    root.onResult = nullptr;
    root.close();

    if (callback)
        callback (id, flag);
}

void DropdownMenu::setHeaderShown (bool shown)
{
    // Without header text, or with no change, nothing is laid out again.
    if (headerText.isEmpty() || shown == headerShown)
        return;

    headerShown = shown;
    contentHeight = fullContentHeight();
    visibleHeight = limitedHeight (contentHeight);

    const auto oldHeight = panelBounds.getHeight();
    // Only panelBounds changes here; the component's own bounds stay as show set them.
    panelBounds.setHeight (visibleHeight + 2 * (padding + shadowMargin));

    // A menu that opens upward keeps its bottom edge fixed. Example: a 20-pixel header that is not
    // cut by the height limit moves the top up by 20.
    if (opensUpward)
        panelBounds.setY (panelBounds.getY() - (panelBounds.getHeight() - oldHeight));

    // The offset is clamped to the new scroll range, so hiding the header cannot leave it past the
    // end.
    scrollOffset = juce::jlimit (0, juce::jmax (0, contentHeight - visibleHeight), scrollOffset);
    repaint();
}
