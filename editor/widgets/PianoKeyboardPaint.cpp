#include "editor/widgets/PianoKeyboard.h"

#include "ui/JuceCompat.h"

namespace
{
const juce::Colour whiteAnchorTint (0x5500ff00);
const juce::Colour blackAnchorTint (0x7700ff00);
constexpr float anchorSize = 14.0f;
constexpr float anchorRise = 16.5f;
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

void PianoKeyboard::paintAnchor (juce::Graphics& g) const
{
    if (anchorDrawable == nullptr || ! showsAnchor())
        return;

    if (const auto* key = findKey (anchorNote))
        anchorDrawable->drawWithin (g, { key->centreX() - anchorSize * 0.5f, (float) keysTop - anchorRise, anchorSize, anchorSize },
                                    juce::RectanglePlacement::centred, 1.0f);
}

PianoKeyboard::KeyBedState PianoKeyboard::keyBedState (juce::Point<int> pixelSize) const
{
    return { pressedNotes, pitchClassEnabled, rangeStart, rangeEnd, anchorNote, showsAnchor(), keysTop, pixelSize };
}

void PianoKeyboard::paintKeyBed (juce::Graphics& g) const
{
    for (const auto& key : keys)
    {
        if (! key.isBlack)
        {
            paintKey (g, key, whiteAnchorTint);
            paintLabel (g, key);
        }
    }

    // Every shadow goes under every black key.
    for (const auto& key : keys)
        if (key.isBlack && key.hasShadow)
            key.shadow.drawForRectangle (g, key.bounds.toNearestInt());

    for (const auto& key : keys)
        if (key.isBlack)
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
        if (const auto state = keyBedState (pixels); keyBed.isNull() || state != keyBedDrawnFor)
        {
            keyBed = juce::Image (juce::Image::ARGB, pixels.x, pixels.y, true);
            juce::Graphics bed (keyBed);
            bed.addTransform (juce::AffineTransform::scale ((float) pixels.x / (float) getWidth(), (float) pixels.y / (float) getHeight()));
            paintKeyBed (bed);
            keyBedDrawnFor = state;
        }

        keyBedPainter.draw (g, keyBed, getLocalBounds());
    }

    paintTrail (g);
    paintCursor (g);
}
