#include "ui/FigmaElement.h"

#include "ui/InnerShadow.h"
#include "ui/JuceCompat.h"
#include "ui/TextArea.h"

namespace
{
juce::Colour withOpacity (juce::Colour colour, float opacity)
{
    if (opacity >= 1.0f)
        return colour;

    return colour.withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt ((float) colour.getAlpha() * opacity)));
}
} // namespace

void FigmaElement::paint (juce::Graphics& g)
{
    {
        // The window hands every element its whole repaint region, and each path is rasterised
        // across the bounds of the clip: limited to what the art can cover, a frame where little
        // moves costs little, and elements it does not touch draw nothing.
        const juce::Graphics::ScopedSaveState saved (g);

        if (g.reduceClipRegion (artArea (g.getClipBounds())))
            paintArt (g);
    }

    drawText (g);
}

juce::Rectangle<int> FigmaElement::artArea (juce::Rectangle<int> clip)
{
    auto area = getLocalBounds().toFloat();

    if (hasShadow && ! isBg)
    {
        if (maskFrame != currentFrame || maskImage.isNull())
            renderMaskAndShadow();

        if (shadowImage.isValid())
            area = area.getUnion ((shadowImage.getBounds() + shadow.offset - juce::Point<int> (shadowPadding, shadowPadding)).toFloat());
    }

    if (! vectorFrames.empty())
    {
        const auto stacked = vectorFrames.size() == 1 && numFrames > 1;
        const auto& frame = *vectorFrames[stacked ? 0 : (size_t) juce::jlimit (0, (int) vectorFrames.size() - 1, currentFrame)];
        auto bounds = frame.getDrawableBounds().transformedBy (frame.getTransform());

        if (stacked)
            bounds.translate (0.0f, -(float) currentFrame * (float) layoutBounds.getHeight());

        area = area.getUnion (bounds);
    }

    // A pixel more on every side for anti-aliased edges. Cut to the clip while still in floats:
    // a layout's absurd sizes would overflow integers, and no art can draw past the clip anyway.
    area = area.expanded (1.0f).getIntersection (clip.toFloat());
    return area.isFinite() ? area.getSmallestIntegerContainer() : clip;
}

void FigmaElement::paintArt (juce::Graphics& g)
{
    if (opacity < 1.0f)
        g.setOpacity (opacity);

    if (hasBackgroundBlur)
    {
        if (blurredBackground.isValid())
            backdropPainter.draw (g, blurredBackground, blurredBackground.getBounds());
        else
            requestBackdrop();
    }

    if (fillColour.getAlpha() != 0)
    {
        g.setColour (fillColour);
        fillShape (g);
    }

    if (hasRadialGradient && ! gradientStops.empty())
    {
        const auto w = (float) layoutBounds.getWidth();
        const auto h = (float) layoutBounds.getHeight();
        juce::ColourGradient gradient;
        gradient.point1 = { w * gradientCentreX, h * gradientCentreY };
        gradient.point2 = { w * gradientEdgeX, h * gradientEdgeY };
        gradient.isRadial = true;

        for (const auto& [position, colour] : gradientStops)
            gradient.addColour (juce::jlimit (0.0, 1.0, (double) position), colour);

        g.setGradientFill (gradient);
        fillShape (g);
        g.setColour (juce::Colours::white);
    }

    if (hasShadow && ! isBg)
        drawDropShadow (g);

    drawSprite (g, opacity, &spritePainter, &vectorPainter);

    if (hasInnerShadow)
        drawInnerShadow (g);

    if (overlayColour.getAlpha() != 0)
    {
        g.setColour (overlayColour);
        fillShape (g);
    }

    if (strokeColour.getAlpha() != 0 && strokeWeight > 0.0f)
    {
        const auto s = strokeWeight;
        const auto w = (float) getWidth();
        const auto h = (float) getHeight();
        g.setColour (strokeColour);

        if (cornerRadius > 0.0f)
            g.drawRoundedRectangle ({ s / 2, s / 2, juce::jmax (0.0f, w - s), juce::jmax (0.0f, h - s) }, cornerRadius, s);
        else
            g.drawRect (juce::Rectangle<float> (w, h), s);
    }
}

void FigmaElement::fillShape (juce::Graphics& g) const
{
    const auto area = getLocalBounds().toFloat();

    if (cornerRadius > 0.0f)
        g.fillRoundedRectangle (area, cornerRadius);
    else
        g.fillRect (area);
}

void FigmaElement::requestBackdrop()
{
    if (capturingBackground)
        return;

    // The element may be deleted before the posted capture runs.
    juce::MessageManager::callAsync ([element = juce::Component::SafePointer<FigmaElement> (this)]
                                     {
                                         if (element != nullptr)
                                             element->captureBackground();
                                     });
}

void FigmaElement::drawDropShadow (juce::Graphics& g)
{
    if (maskFrame != currentFrame || maskImage.isNull())
        renderMaskAndShadow();

    if (shadowImage.isNull() || g.isClipEmpty())
        return;

    shadowPainter.drawMask (g, shadowImage, shadow.offset - juce::Point<int> (shadowPadding, shadowPadding),
                            withOpacity (shadow.colour, opacity));
}

void FigmaElement::drawSprite (juce::Graphics& g, float spriteOpacity, DeviceScaledImage* bitmapPainter,
                               VectorSpriteCache* vectorCache) const
{
    const auto width = layoutBounds.getWidth();
    const auto height = layoutBounds.getHeight();

    if (vectorFrames.empty())
    {
        const auto& bitmap = frames.isEmpty() ? image : frames.getReference (juce::jlimit (0, frames.size() - 1, currentFrame));

        if (bitmap.isNull())
            return;

        // Faded elements fade their art too. Images take the opacity of the current colour,
        // which earlier layers have changed, so it is set again here.
        g.setOpacity (spriteOpacity);

        if (bitmapPainter != nullptr)
            bitmapPainter->draw (g, bitmap, { width, height });
        else
            g.drawImage (bitmap, 0, 0, width, height, 0, 0, bitmap.getWidth(), bitmap.getHeight());

        return;
    }

    if (vectorFrames.size() == 1 && numFrames > 1)
    {
        // One picture holding every frame, stacked vertically one element height apart.
        const juce::Graphics::ScopedSaveState saved (g);
        const auto shift = juce::jlimit (-(1LL << 30), 1LL << 30, (long long) currentFrame * height);
        g.setOrigin ({ 0, (int) -shift });
        vectorFrames.front()->draw (g, spriteOpacity);
        return;
    }

    const auto& frame = *vectorFrames[(size_t) juce::jlimit (0, (int) vectorFrames.size() - 1, currentFrame)];

    if (vectorCache != nullptr)
        vectorCache->draw (g, *this, frame, spriteOpacity);
    else
        frame.draw (g, spriteOpacity);
}

void FigmaElement::drawInnerShadow (juce::Graphics& g)
{
    if (innerShadowFrame != currentFrame || innerShadowImage.isNull())
    {
        if (maskFrame != currentFrame || maskImage.isNull())
            renderMaskAndShadow();

        if (maskImage.isNull())
            return;

        innerShadowImage = makeInnerShadow (maskImage.convertedToFormat (juce::Image::SingleChannel), innerShadowColour,
                                            innerShadowRadius, { innerShadowOffsetX, innerShadowOffsetY });
        innerShadowFrame = currentFrame;
    }

    if (innerShadowImage.isNull() || g.isClipEmpty())
        return;

    // The shadow belongs to the element's art and fades with it; the layers before have left
    // the current colour at their own opacity.
    g.setOpacity (opacity);
    innerShadowPainter.draw (g, innerShadowImage, innerShadowImage.getBounds());
}

void FigmaElement::drawText (juce::Graphics& g)
{
    // Static labels of sprites are part of their art.
    if (textContent.isEmpty() || fontSize <= 0.0f || ! (dynamicText || ! hasSprite()))
        return;

    g.setColour (withOpacity (textColour, opacity));

    const auto font = compat::makeFont (typeface, fontSize, letterSpacing);
    g.setFont (font);

    TextLayoutInput layout;
    layout.dynamicText = dynamicText;
    layout.hasTextBox = hasTextBox;
    layout.hasDecor = hasSprite() || fillColour.getAlpha() != 0;
    layout.textBox = textBox;
    layout.layoutBounds = layoutBounds;
    layout.localBounds = getLocalBounds();
    layout.lineHeight = font.getHeight();

    g.drawText (textContent, textArea (layout).toFloat(), justification, true);
}
