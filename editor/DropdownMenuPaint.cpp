/*
 * Paints the menu in layers: a soft shadow, the rounded panel and its border, then the header and
 * rows clipped to the list area and shifted by scrollOffset, and last a scrollbar thumb when the
 * list is cut. Rows use the same heights as the layout code in DropdownMenu.cpp, so painted rows
 * line up with hit testing. The row font is set once by paint, and paintItem reads it back from
 * the Graphics context.
 */
#include "editor/DropdownMenu.h"

#include "ui/JuceCompat.h"
#include "ui/MenuTheme.h"

namespace
{
constexpr float shadowAlpha = 0.04f;
constexpr float highlightCornerUnits = 4.0f;
constexpr float chevronInsetUnits = 12.0f;
constexpr float labelRightUnits = 8.0f;
constexpr float headerInsetUnits = 8.0f;
constexpr float separatorInsetUnits = 4.0f;
constexpr float thumbMinimumUnits = 20.0f;
constexpr float thumbRightUnits = 8.0f;
constexpr float thumbWidthUnits = 6.0f;
constexpr float thumbCornerUnits = 3.0f;
constexpr float tickSizePerFontHeight = 0.55f;
constexpr float tickStrokeUnits = 1.5f;
} // namespace

void DropdownMenu::paintShadow (juce::Graphics& g, juce::Rectangle<float> panel) const
{
    // Rings of soft black, denser towards the panel and dropped by a pixel.
    for (int n = shadowMargin; n >= 1; --n)
    {
        // The alpha is 0.04 times fade squared. Example with a 16-pixel margin: the outermost ring
        // (n 16) is clear, n 8 gives 0.01, and n 1 gives about 0.035. Inner rings are painted over
        // outer ones, so darkness builds up near the panel.
        const auto fade = 1.0f - (float) n / (float) shadowMargin;
        const auto grow = (float) n;
        g.setColour (juce::Colours::black.withAlpha (shadowAlpha * fade * fade));
        g.fillRoundedRectangle (panel.getX() - grow, panel.getY() - grow + 1.0f, juce::jmax (0.0f, panel.getWidth() + 2.0f * grow),
                                juce::jmax (0.0f, panel.getHeight() + 2.0f * grow), (float) cornerRadius + grow);
    }
}

void DropdownMenu::paintTick (juce::Graphics& g, juce::Rectangle<float> cell, float fontHeight) const
{
    // Drawn rather than set as the "✓" character, which the embedded face does not have.
    const auto box = juce::Rectangle<float> (fontHeight * tickSizePerFontHeight, fontHeight * tickSizePerFontHeight)
                         .withCentre (cell.getCentre());
    juce::Path tick;
    tick.startNewSubPath (box.getRelativePoint (0.0f, 0.55f));
    tick.lineTo (box.getRelativePoint (0.38f, 0.9f));
    tick.lineTo (box.getRelativePoint (1.0f, 0.12f));
    g.strokePath (tick, juce::PathStrokeType (tickStrokeUnits * scale, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void DropdownMenu::paintItem (juce::Graphics& g, int index, int y) const
{
    const auto& theme = getMenuTheme();
    const auto& item = items[(size_t) index];
    const auto panel = panelArea();
    const juce::Rectangle<int> row (panel.getX() + padding, y, panel.getWidth() - 2 * padding, itemHeight);
    // Ticks on submenu parents are not shown.
    const bool marked = item.ticked && ! item.hasSubmenu();
    const auto corner = highlightCornerUnits * scale;
    auto textColour = item.enabled ? theme.text : theme.disabledText;

    // A disabled item gets no hover background even when highlighted. A ticked item that is
    // highlighted gets a brighter selected colour, so hovering it still shows a change.
    if (index == highlightedIndex && item.enabled)
    {
        g.setColour (marked ? theme.selectedBg.brighter (0.2f) : theme.hoverBg);
        g.fillRoundedRectangle (row.toFloat(), corner);
        textColour = marked ? theme.selectedText : theme.text;
    }
    else if (marked)
    {
        g.setColour (theme.selectedBg);
        g.fillRoundedRectangle (row.toFloat(), corner);
        textColour = theme.selectedText;
    }

    // This is the item font that paint set before calling here.
    const auto font = g.getCurrentFont();
    g.setColour (textColour);

    if (marked)
        paintTick (g, juce::Rectangle<int> (row.getX(), y, leftPad, itemHeight).toFloat(), font.getHeight());

    if (item.hasSubmenu())
    {
        // The chevron is sized from the font's ascent; its stroke width is not scaled.
        const auto a = font.getAscent();
        const auto x1 = (float) (row.getRight() - px (chevronInsetUnits));
        const auto yc = (float) (y + itemHeight / 2);
        juce::Path chevron;
        chevron.startNewSubPath (x1, yc - 0.25f * a);
        chevron.lineTo (x1 + 0.3f * a, yc);
        chevron.lineTo (x1, yc + 0.25f * a);
        g.strokePath (chevron, juce::PathStrokeType (1.5f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt));
    }

    // The label starts after the leftPad column and leaves labelRightUnits free on the right. It
    // is cut off, not ellipsised, when too long.
    g.drawText (item.label(),
                juce::Rectangle<int> (row.getX() + leftPad, y, juce::jmax (0, row.getWidth() - leftPad - px (labelRightUnits)), itemHeight),
                juce::Justification::centredLeft, false);
}

void DropdownMenu::paintScrollbar (juce::Graphics& g) const
{
    if (visibleHeight >= contentHeight)
        return;

    const auto panel = panelArea().toFloat();
    const auto visible = (float) visibleHeight, content = (float) contentHeight;
    const auto thumb = juce::jmax (visible * visible / content, thumbMinimumUnits * scale);
    // scrollOffset over its range 0 to content minus visible maps the thumb over 0 to visible
    // minus thumb. Example: visible 200 and content 400 give a 100-pixel thumb, and an offset of
    // 100 puts it 50 pixels down.
    const auto offset = content - visible < 1.0f ? 0.0f : (float) scrollOffset / (content - visible) * (visible - thumb);

    g.setColour (juce::Colours::black.withAlpha (0.2f));
    g.fillRoundedRectangle (panel.getRight() - thumbRightUnits * scale, (float) listArea().getY() + offset,
                            thumbWidthUnits * scale, thumb, thumbCornerUnits * scale);
}

juce::Rectangle<int> DropdownMenu::headerTextArea() const
{
    const auto panel = panelArea();
    const auto y = listArea().getY() - scrollOffset;

    // An always-shown title lines up with the item captions; a Shift header is inset by
    // headerInsetUnits on both sides.
    if (headerAlwaysShown)
    {
        const auto x = panel.getX() + padding + leftPad;
        return { x, y, juce::jmax (0, panel.getRight() - x - padding), headerHeight };
    }

    return { panel.getX() + px (headerInsetUnits), y, panel.getWidth() - px (2.0f * headerInsetUnits), headerHeight };
}

juce::Font DropdownMenu::headerFont() const
{
    const auto& theme = getMenuTheme();

    // The title is bold at the item size; the Shift header is regular at the theme's header size.
    if (headerAlwaysShown)
        return compat::makeFontOfHeight (theme.boldTypeface, theme.menuSize * scale);

    return compat::makeFontOfHeight (theme.regularTypeface, theme.menuHeaderSize * scale);
}

void DropdownMenu::paint (juce::Graphics& g)
{
    const auto& theme = getMenuTheme();
    const auto panel = panelArea().toFloat();
    const auto radius = (float) cornerRadius;

    paintShadow (g, panel);

    g.setColour (theme.bg);
    g.fillRoundedRectangle (panel, radius);
    g.setColour (theme.border);
    // The border is inset half a pixel so the one-pixel stroke lands on whole pixels.
    g.drawRoundedRectangle (panel.getX() + 0.5f, panel.getY() + 0.5f, juce::jmax (0.0f, panel.getWidth() - 1.0f),
                            juce::jmax (0.0f, panel.getHeight() - 1.0f), radius, 1.0f);

    {
        // The saved state restores the clip afterwards, so the scrollbar is drawn unclipped.
        juce::Graphics::ScopedSaveState state (g);
        const auto list = listArea();
        g.reduceClipRegion (list);
        auto y = list.getY() - scrollOffset;

        if (headerShown)
        {
            g.setFont (headerFont());
            g.setColour (theme.text);
            g.drawText (headerText, headerTextArea(), juce::Justification::centredLeft, false);
            y += headerHeight;
        }

        g.setFont (itemFont());

        for (int i = 0; i < (int) items.size(); ++i)
        {
            const auto& item = items[(size_t) i];
            const auto height = rowHeight (item);
            // Rows wholly outside the list are skipped, but y still advances past them so later
            // rows keep their places.
            const bool outside = y + height <= list.getY() || y >= list.getBottom();

            if (! outside)
            {
                if (item.isSeparator)
                {
                    g.setColour (theme.border);
                    // A separator is a one-pixel line across the middle of its row, inset from
                    // both panel edges.
                    g.fillRect ((int) panel.getX() + px (separatorInsetUnits), y + separatorHeight / 2,
                                (int) panel.getWidth() - px (2.0f * separatorInsetUnits), 1);
                }
                else
                {
                    paintItem (g, i, y);
                }
            }

            y += height;
        }
    }

    paintScrollbar (g);
}
