#include "editor/widgets/PianoKeyboard.h"

#include "ui/JuceCompat.h"

namespace
{
const juce::Colour whiteAnchorTint (0x5500ff00);
const juce::Colour blackAnchorTint (0x7700ff00);
constexpr float anchorSize = 14.0f;
constexpr float anchorRise = 16.5f;

/** Where a key's sprite and label draw. */
juce::Rectangle<float> paintedArea (const PianoKey& key)
{
    // Glyphs may reach a little past their box.
    const auto label = key.hasLabel ? key.labelBounds.translated (key.bounds.getX(), key.bounds.getY()).expanded (2.0f) : key.bounds;
    return key.bounds.getUnion (label).expanded (1.0f);
}

/** Where a black key's drop shadow draws. */
juce::Rectangle<float> shadowArea (const PianoKey& key)
{
    const auto& shadow = key.shadow;
    return key.bounds.toNearestInt().toFloat().translated ((float) shadow.offset.x, (float) shadow.offset.y).expanded ((float) shadow.radius + 1.0f);
}
} // namespace

const juce::Drawable* PianoKeyboard::spriteFor (const PianoKey& key) const
{
    const auto& set = keySprites[(size_t) spriteIndexFor (key)];
    return set[pressedNotes.contains (key.noteNumber) ? 1 : 0].get();
}

bool PianoKeyboard::showsAnchor() const
{
    return anchorNote >= 0 && ! pressedNotes.empty();
}

void PianoKeyboard::paintKey (juce::Graphics& g, const PianoKey& key, juce::Colour anchorTint) const
{
    const auto* sprite = spriteFor (key);

    if (sprite == nullptr)
        return;

    sprite->drawWithin (g, key.bounds, juce::RectanglePlacement::stretchToFit, 1.0f);

    if (key.noteNumber != anchorNote || ! showsAnchor())
        return;

    // The anchor key is tinted through its own shape, so rounded corners stay clean.
    juce::Image shape (juce::Image::ARGB, juce::roundToInt (key.bounds.getWidth()), juce::roundToInt (key.bounds.getHeight()), true);

    {
        juce::Graphics sg (shape);
        sprite->drawWithin (sg, key.bounds.withZeroOrigin(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape, juce::AffineTransform::translation (key.bounds.getX(), key.bounds.getY()));
    g.setColour (anchorTint);
    g.fillRect (key.bounds);
}

void PianoKeyboard::paintLabel (juce::Graphics& g, const PianoKey& key) const
{
    if (! key.hasLabel || key.label.isEmpty())
        return;

    g.setColour (key.labelColour);
    g.setFont (compat::makeFontOfHeight (labelTypeface, key.labelFontSize, key.labelLetterSpacing));
    g.drawText (key.label, key.labelBounds.translated (key.bounds.getX(), key.bounds.getY()),
                juce::Justification::centredLeft, false);
}

void PianoKeyboard::paintHandles (juce::Graphics& g) const
{
    if (handleDrawable == nullptr)
        return;

    for (const auto area : { startHandleArea(), endHandleArea() })
        if (! area.isEmpty())
            handleDrawable->drawWithin (g, area.toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
}

juce::Rectangle<float> PianoKeyboard::anchorArea (const PianoKey& key) const
{
    return { key.centreX() - anchorSize * 0.5f, (float) keysTop - anchorRise, anchorSize, anchorSize };
}

void PianoKeyboard::paintAnchor (juce::Graphics& g) const
{
    if (anchorDrawable == nullptr || ! showsAnchor())
        return;

    if (const auto* key = findKey (anchorNote))
        anchorDrawable->drawWithin (g, anchorArea (*key), juce::RectanglePlacement::centred, 1.0f);
}

PianoKeyboard::KeyBedState PianoKeyboard::keyBedState() const
{
    return { pressedNotes, pitchClassEnabled, rangeStart, rangeEnd, showsAnchor() ? anchorNote : -1, keysTop };
}

juce::RectangleList<int> PianoKeyboard::keyBedChanges (const KeyBedState& from, const KeyBedState& to) const
{
    if (from.pitchClasses != to.pitchClasses || from.rangeStart != to.rangeStart || from.rangeEnd != to.rangeEnd
        || from.keysTop != to.keysTop)
        return getLocalBounds();

    juce::RectangleList<int> area;

    // A pixel more on every side for the anti-aliased edges.
    const auto add = [&area] (juce::Rectangle<float> r) { area.add (r.expanded (1.0f).getSmallestIntegerContainer()); };

    for (const auto& key : keys)
    {
        const auto note = key.noteNumber;

        if (from.pressed.contains (note) != to.pressed.contains (note)
            || (from.markedAnchor != to.markedAnchor && (note == from.markedAnchor || note == to.markedAnchor)))
            add (key.bounds);
    }

    if (from.markedAnchor != to.markedAnchor)
        for (const auto anchor : { from.markedAnchor, to.markedAnchor })
            if (const auto* key = anchor >= 0 ? findKey (anchor) : nullptr)
                add (anchorArea (*key));

    return area;
}

void PianoKeyboard::repaintKeyBedChanges (const KeyBedState& before)
{
    if (const auto current = keyBedState(); current != before)
        for (const auto& r : keyBedChanges (before, current))
            repaint (r);
}

void PianoKeyboard::updateKeyBed (juce::Point<int> pixelSize)
{
    const auto state = keyBedState();
    const bool sameSize = keyBed.isValid() && keyBed.getBounds().getBottomRight() == pixelSize;

    if (sameSize && state == keyBedDrawnFor)
        return;

    const auto toPixels = juce::AffineTransform::scale ((float) pixelSize.x / (float) getWidth(), (float) pixelSize.y / (float) getHeight());

    if (! sameSize)
    {
        keyBed = juce::Image (juce::Image::ARGB, pixelSize.x, pixelSize.y, true);
        juce::Graphics bed (keyBed);
        bed.addTransform (toPixels);
        paintKeyBed (bed);
    }
    else
    {
        // A walk step changes a key or two: only they are drawn again, over the kept bed.
        for (const auto& change : keyBedChanges (keyBedDrawnFor, state))
            redrawKeyBedArea (change.toFloat().transformedBy (toPixels).getSmallestIntegerContainer().getIntersection (keyBed.getBounds()),
                              toPixels);
    }

    keyBedDrawnFor = state;
}

void PianoKeyboard::redrawKeyBedArea (juce::Rectangle<int> area, const juce::AffineTransform& toPixels)
{
    if (area.isEmpty())
        return;

    // The framework rasterises an edge in the last column of a clip a shade differently, so the
    // area is drawn with a margin, in place on a bed of the same size, and only its inside is
    // kept: the same pixels as a whole bed.
    constexpr int margin = 2;
    const auto drawn = area.expanded (margin).getIntersection (keyBed.getBounds());

    if (keyBedPatch.getBounds() != keyBed.getBounds())
        keyBedPatch = juce::Image (juce::Image::ARGB, keyBed.getWidth(), keyBed.getHeight(), true);

    keyBedPatch.clear (drawn);

    {
        juce::Graphics g (keyBedPatch);
        g.reduceClipRegion (drawn);
        g.addTransform (toPixels);
        paintKeyBed (g);
    }

    keyBed.clear (area);
    juce::Graphics bed (keyBed);
    bed.reduceClipRegion (area);
    bed.drawImageAt (keyBedPatch, 0, 0);
}

void PianoKeyboard::paintKeyBed (juce::Graphics& g) const
{
    // Keys outside the clip are skipped whole: their sprites, labels and shadows would only be
    // clipped away, after the work of laying them out.
    const auto inClip = [&g] (juce::Rectangle<float> r) { return g.clipRegionIntersects (r.getSmallestIntegerContainer()); };

    for (const auto& key : keys)
    {
        if (! key.isBlack && inClip (paintedArea (key)))
        {
            paintKey (g, key, whiteAnchorTint);
            paintLabel (g, key);
        }
    }

    // Every shadow goes under every black key.
    for (const auto& key : keys)
        if (key.isBlack && key.hasShadow && inClip (shadowArea (key)))
            key.shadow.drawForRectangle (g, key.bounds.toNearestInt());

    for (const auto& key : keys)
        if (key.isBlack && inClip (paintedArea (key)))
            paintKey (g, key, blackAnchorTint);

    paintHandles (g);
    paintAnchor (g);
}

void PianoKeyboard::paint (juce::Graphics& g)
{
    // The key bed changes only with the notes, the key map and the range, while the cursor
    // glides at the animation rate: it is drawn once per change at the device's resolution and
    // blitted in between.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const juce::Point<int> pixels (juce::roundToInt ((float) getWidth() * scale), juce::roundToInt ((float) getHeight() * scale));

    if (pixels.x > 0 && pixels.y > 0)
    {
        updateKeyBed (pixels);
        keyBedPainter.draw (g, keyBed, getLocalBounds());
    }

    paintTrail (g);
    paintCursor (g);
}
