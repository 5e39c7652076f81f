/*
 * Holds the element's frame selection, its continuous value, the toggle-state announcements,
 * backdrop invalidation, mask and shadow rendering, and the accessibility hookup. maskFrame
 * records which frame the mask and shadow were made from; painting compares it with currentFrame
 * to tell when they must be rebuilt.
 */
#include "ui/FigmaElement.h"

#include "ui/DropShadowMask.h"
#include "ui/EffectLimits.h"
#include "ui/ElementAccessibility.h"
#include "ui/FrameTable.h"

FigmaElement::FigmaElement()
{
    // Shadows reach beyond the element's bounds.
    setPaintingIsUnclipped (true);
}

FigmaElement::~FigmaElement() = default;

bool FigmaElement::hasSprite() const
{
    return image.isValid() || ! frames.isEmpty() || ! vectorFrames.empty();
}

void FigmaElement::updateFrame()
{
    // Announced before the early return, so a toggle change is reported even when the frame stays
    // the same or frameForState gives none.
    announceToggleState();

    const auto frame = frameForState (numFrames, hovered, pressed, toggleState);

    if (! frame.has_value() || *frame == currentFrame)
        return;

    currentFrame = *frame;
    repaint();
}

void FigmaElement::setContinuousValue (float value)
{
    value = juce::jlimit (0.0f, 1.0f, value);
    // For example, with 128 frames a value of 0.25 gives 127 × 0.25 = 31.75, which rounds to frame
    // 32.
    const auto frame = juce::roundToInt ((float) (numFrames - 1) * value);

    if (frame == currentFrame)
        return;

    currentFrame = frame;
    repaint();

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);

    // The callback receives the clamped value, not the frame, and only when the frame actually
    // moved.
    if (onClick)
        onClick (this, value);
}

void FigmaElement::announceToggleState()
{
    if (toggleState == announcedToggleState)
        return;

    announcedToggleState = toggleState;

    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

void FigmaElement::visibilityChanged()
{
    // Whatever lies behind may have changed while the element was hidden; a capture hides and
    // shows the element itself and must keep what it is making.
    if (hasBackgroundBlur && isVisible() && ! capturingBackground)
        blurredBackground = {};
}

void FigmaElement::renderMaskAndShadow()
{
    // The old mask is dropped before the size check, so an element too large for an effect image
    // ends with maskImage null.
    maskFrame = currentFrame;
    maskImage = {};

    const auto width = layoutBounds.getWidth();
    const auto height = layoutBounds.getHeight();

    if (! effectlimits::fitsImage (width, height))
        return;

    // The image is cleared to transparent and the sprite is drawn at full opacity with no
    // painters, so the mask holds the art's own alpha whatever the element's opacity.
    maskImage = juce::Image (juce::Image::ARGB, width, height, true);

    {
        juce::Graphics g (maskImage);
        drawSprite (g, 1.0f, nullptr, nullptr);
    }

    if (! hasShadow)
        return;

    // The single-channel copy is the alpha plane that makeDropShadowMask reads; the padding it
    // returns is the margin painting subtracts when it places the shadow.
    auto mask = makeDropShadowMask (maskImage.convertedToFormat (juce::Image::SingleChannel),
                                    shadow.radius, shadowSpread, shadow.offset);
    shadowImage = mask.image;
    shadowPadding = mask.padding;
}

std::unique_ptr<juce::AccessibilityHandler> FigmaElement::createAccessibilityHandler()
{
    return createElementAccessibilityHandler (*this);
}
