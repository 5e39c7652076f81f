/*
 * Builds one image showing every frame of every listed sprite. layOut loads a sprite's SVG frames
 * through the renderer and sizes a grid section for them. pack places the sections on shelves
 * below the optional background band. renderContactSheet sizes the sheet from pack's result,
 * paints the background and its title, and drawSection paints each cell with its frame, outline
 * and index.
 */
#include "ContactSheet.h"

#include "ui/FigmaRenderer.h"

namespace
{
constexpr int sheetWidth = 2400;
constexpr int margin = 24;
constexpr int gap = 14;
constexpr int titleHeight = 30;
constexpr int indexHeight = 18;

const juce::Colour sheetColour { 0xff0e0e18 };
const juce::Colour windowColour { 0xff1a1a2e };  // what the editor fills behind everything
const juce::Colour inkColour { 0xfff1ffcc };

/** Frames of one sprite laid out in rows that wrap at the sheet's width. */
struct Section
{
    const SpriteEntry& sprite;
    std::vector<std::unique_ptr<juce::Drawable>> frames;
    int cellWidth, cellHeight, columns, width, height;
    juce::Point<int> origin {};
};

Section layOut (FigmaRenderer& renderer, const SpriteEntry& sprite)
{
    auto frames = renderer.loadSvgFrames (sprite.fileName, sprite.frames);
    // Adding one gap to the usable width lets the last cell go without a trailing gap. For a frame
    // 40 wide at scale 4 the cell is 160, so columns = (2400 − 48 + 14) / 174 = 2366 / 174 = 13.
    const auto cellWidth = juce::roundToInt ((float) sprite.frameWidth * sprite.scale);
    const auto cellHeight = juce::roundToInt ((float) sprite.frameHeight * sprite.scale) + indexHeight;
    const auto columns = juce::jmax (1, (sheetWidth - 2 * margin + gap) / (cellWidth + gap));
    // The count is at least 1, so a sprite with no frames still gets one row under its title.
    const auto count = juce::jmax (1, (int) frames.size());
    const auto rows = (count + columns - 1) / columns;
    // The width is the row actually used, with a floor of 480. For example, 3 cells of 160 give 3
    // × 174 − 14 = 508.
    const auto width = juce::jmax (480, juce::jmin (count, columns) * (cellWidth + gap) - gap);
    return { sprite, std::move (frames), cellWidth, cellHeight, columns, width, titleHeight + rows * (cellHeight + gap) + gap };
}

/** Places the sections side by side on shelves as wide as the sheet; returns the height used. */
int pack (std::vector<Section>& sections, int top)
{
    auto x = margin, shelfHeight = 0;

    for (auto& section : sections)
    {
        // A section that would cross the right margin starts a new shelf. The first section on a
        // shelf is always placed, so a section wider than the sheet sits alone instead of looping.
        if (x > margin && x + section.width > sheetWidth - margin)
        {
            top += shelfHeight;
            x = margin;
            shelfHeight = 0;
        }

        section.origin = { x, top };
        x += section.width + 3 * gap;
        shelfHeight = juce::jmax (shelfHeight, section.height);
    }

    return top + shelfHeight;
}

juce::Font labelFont (FigmaRenderer& renderer, float height)
{
    if (auto typeface = renderer.getTypeface ("DM Sans", 700))
        return juce::Font (typeface).withHeight (height);
    return juce::Font (height, juce::Font::bold);
}

void drawSection (juce::Graphics& g, FigmaRenderer& renderer, const Section& section)
{
    const auto [left, top] = section.origin;
    g.setColour (inkColour);
    g.setFont (labelFont (renderer, 18.0f));
    g.drawText (section.sprite.fileName + "  -  " + juce::String (section.frames.size()) + " frame(s), x"
                    + juce::String (section.sprite.scale, 0),
                left, top, section.width, titleHeight, juce::Justification::centredLeft);

    g.setFont (labelFont (renderer, 13.0f));

    for (int i = 0; i < (int) section.frames.size(); ++i)
    {
        const auto x = left + (i % section.columns) * (section.cellWidth + gap);
        const auto y = top + titleHeight + (i / section.columns) * (section.cellHeight + gap);
        const auto frameArea = juce::Rectangle<int> (x, y, section.cellWidth, section.cellHeight - indexHeight);

        g.setColour (windowColour);
        g.fillRect (frameArea);
        {
            // The saved state restores the transform, so the outline and index text that follow
            // are drawn unscaled.
            juce::Graphics::ScopedSaveState state (g);
            // Each frame draws from its own origin at its own size, is scaled first and then moved
            // to the cell. A frame 40 wide at scale 4 fills 160 pixels.
            g.addTransform (juce::AffineTransform::scale (section.sprite.scale).translated ((float) x, (float) y));
            section.frames[(size_t) i]->draw (g, 1.0f);
        }
        g.setColour (inkColour.withAlpha (0.25f));
        g.drawRect (frameArea.expanded (1), 1);
        g.setColour (inkColour.withAlpha (0.7f));
        g.drawText (juce::String (i), x, frameArea.getBottom() + 2, section.cellWidth, indexHeight - 2,
                    juce::Justification::centredLeft);
    }
}
} // namespace

juce::Image renderContactSheet (FigmaRenderer& renderer, const std::vector<SpriteEntry>& sprites)
{
    const auto background = renderer.loadImage ("background.png");
    // The background band is the title row plus the image plus one gap, or zero when
    // background.png did not load.
    const auto backgroundHeight = background.isValid() ? titleHeight + background.getHeight() + gap : 0;

    std::vector<Section> sections;
    for (const auto& sprite : sprites)
        sections.push_back (layOut (renderer, sprite));
    const auto height = pack (sections, margin + backgroundHeight);

    // pack returns the bottom of the last shelf; adding margin gives the sheet its bottom border.
    juce::Image sheet (juce::Image::ARGB, sheetWidth, height + margin, true);
    juce::Graphics g (sheet);
    g.fillAll (sheetColour);

    if (background.isValid())
    {
        g.setColour (inkColour);
        g.setFont (labelFont (renderer, 18.0f));
        g.drawText ("background.png  -  " + juce::String (background.getWidth()) + " x " + juce::String (background.getHeight()),
                    margin, margin, sheetWidth - 2 * margin, titleHeight, juce::Justification::centredLeft);
        g.drawImageAt (background, margin, margin + titleHeight);
    }

    for (const auto& section : sections)
        drawSection (g, renderer, section);

    return sheet;
}
