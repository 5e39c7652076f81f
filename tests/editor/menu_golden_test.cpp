/*
 * Renders an open dropdown menu with its submenu showing and compares the picture against a stored
 * reference, once at each scale. A FigmaRenderer loads the theme first. The menu opens on a
 * Backdrop owner, and the test scans the list area one pixel row at a time for row index 3, then
 * moves the mouse there. It then captures the owner, closes the menu, pumps messages and checks
 * that the menu deleted itself. Typefaces are released at the end.
 */
#include "editor/DropdownMenu.h"
#include "support/GoldenImage.h"
#include "support/MessagePump.h"
#include "support/Rendering.h"
#include "ui/FigmaRenderer.h"
#include "ui/MenuTheme.h"
#include "ui/SyntheticMouse.h"

#include <gtest/gtest.h>

namespace
{
struct Backdrop : juce::Component
{
    // A fixed opaque fill gives the menu's edges and shadow a known background in the reference
    // image.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1a1a2e)); }
};

// Only the caption and id are set, and every other field keeps the MenuItem default.
MenuItem item (const juce::String& caption, int id)
{
    MenuItem i;
    i.caption = caption;
    i.itemId = id;
    return i;
}

/** Every kind of row: ticked, disabled, separator, an open submenu (with a ticked item), plain. */
std::vector<MenuItem> sampleItems()
{
    auto ticked = item ("Snap to Scale", 1);
    ticked.ticked = true;
    auto disabled = item ("Not Available", 2);
    disabled.enabled = false;
    MenuItem line;
    line.isSeparator = true;
    auto more = item ("More Options", 3);
    auto inner = item ("Inner Choice", 31);
    inner.ticked = true;
    more.subItems = { inner, item ("Other Choice", 32) };
    // Index order matters because the separator takes index 2, so "More Options" is row 3, the row
    // the test hovers.
    return { ticked, disabled, line, more, item ("Plain Item", 4) };
}

class MenuScreenshot : public testing::TestWithParam<float>
{
};
} // namespace

TEST_P (MenuScreenshot, AnOpenMenuWithASubmenuMatchesItsReference)
{
    const auto scale = GetParam();
    FigmaRenderer renderer;
    ASSERT_TRUE (renderer.loadLayout()); // the embedded theme and typefaces

    Backdrop owner;
    // The owner grows with the scale, so at 1.5 it is 570 by 345.
    owner.setSize (juce::roundToInt (380.0f * scale), juce::roundToInt (230.0f * scale));

    {
        // A SafePointer turns null once the menu deletes itself, which the check after close
        // relies on.
        juce::Component::SafePointer<DropdownMenu> menu (new DropdownMenu());
        menu->show ({ juce::roundToInt (20.0f * scale), juce::roundToInt (20.0f * scale) }, sampleItems(), scale, &owner);

        // Hover "More Options" to open its submenu.
        for (int y = menu->listArea().getY(); y < menu->listArea().getBottom(); ++y)
        {
            // The first y that hits row 3 is its top pixel row, so the move lands 2 px lower,
            // inside the row.
            if (menu->itemIndexAt ({ menu->listArea().getCentreX(), y }) == 3)
            {
                menu->mouseMove (syntheticMouseEvent (*menu, { (float) menu->listArea().getCentreX(), (float) y + 2.0f }));
                break;
            }
        }

        ASSERT_NE (menu->submenu, nullptr);
        const auto image = renderComponent (owner, owner.getLocalBounds());
        // Each scale has its own reference, for example 1.5 gives "menu_x1_5".
        EXPECT_TRUE (matchesGolden (image, "menu_x" + juce::String (scale).replaceCharacter ('.', '_')));

        menu->close();
        // Deletion happens through the message queue, so pumping must come before the null check.
        pumpPendingMessages();
        EXPECT_EQ (menu.getComponent(), nullptr);
    }

    getMenuTheme().releaseTypefaces();
}

INSTANTIATE_TEST_SUITE_P (Scales, MenuScreenshot, testing::Values (1.0f, 1.5f));
