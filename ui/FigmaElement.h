#pragma once

#include "ui/DeviceScaledImage.h"
#include "ui/VectorSpriteCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

/** One rectangle of the layout document: draws its sprite frame, fill, gradient, shadows,
    backdrop blur and text, and reacts to the mouse by itself. Its members are filled by
    FigmaRenderer from the document; behaviour is attached from outside through the callbacks,
    never by subclassing. */
class FigmaElement : public juce::Component
{
public:
    FigmaElement();
    ~FigmaElement() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void visibilityChanged() override;
    void paint (juce::Graphics&) override;

    /** Derives the frame from the hover, press and toggle state (2, 3, 4 and 6 frames) and
        repaints when it changed. */
    void updateFrame();

    /** Draws the current sprite frame into maskImage and, with a drop shadow, makes its blurred
        mask (shadowImage). */
    void renderMaskAndShadow();

    /** Snapshots and blurs what lies behind the element into blurredBackground. Posted by paint,
        never run inside it. */
    void captureBackground();

    juce::Rectangle<int> layoutBounds;
    juce::Rectangle<float> layoutRect;
    juce::String name;
    juce::Colour fillColour;
    float cornerRadius = 0.0f;
    juce::Colour strokeColour;
    float strokeWeight = 0.0f;
    juce::Colour overlayColour;
    float opacity = 1.0f;
    juce::Image image;
    juce::Array<juce::Image> frames;
    int numFrames = 1;
    bool isHorizontal = false;
    bool isBg = false;
    int currentFrame = 0;
    std::vector<std::unique_ptr<juce::Drawable>> vectorFrames;
    bool hasShadow = false;
    juce::DropShadow shadow { juce::Colour (0x90000000), 4, {} };
    int shadowSpread = 0;
    bool hasInnerShadow = false;
    juce::Colour innerShadowColour;
    int innerShadowRadius = 1;
    int innerShadowOffsetX = 0;
    int innerShadowOffsetY = 0;
    bool hasRadialGradient = false;
    float gradientCentreX = 0.5f;
    float gradientCentreY = 0.5f;
    float gradientEdgeX = 1.0f;
    float gradientEdgeY = 0.5f;
    std::vector<std::pair<float, juce::Colour>> gradientStops;
    bool hasBackgroundBlur = false;
    float backgroundBlur = 0.0f;
    juce::String textContent;
    juce::Colour textColour { 0xffffffff };
    float fontSize = 0.0f;
    juce::String fontFamily;
    int fontWeight = 400;
    juce::Justification justification = juce::Justification::centredLeft;
    float letterSpacing = 0.0f;
    bool dynamicText = false;
    juce::Typeface::Ptr typeface;
    juce::Rectangle<int> textBox;
    bool hasTextBox = false;
    bool hovered = false;
    bool pressed = false;
    bool toggleState = false;
    bool momentary = false;
    FigmaElement* hoverPartner = nullptr;
    std::function<void (FigmaElement*, float)> onClick;
    std::function<void (FigmaElement*, const juce::MouseEvent&)> onDoubleClick;
    std::function<void (FigmaElement*, const juce::MouseEvent&)> onMouseDown;
    std::function<void (FigmaElement*, const juce::MouseEvent&)> onMouseUp;
    std::function<void (FigmaElement*, const juce::MouseEvent&)> onMouseDrag;
    float dragStartValue = 0.0f;
    int dragStartY = 0;
    juce::Image maskImage;
    int maskFrame = -1;
    juce::Image shadowImage;
    int shadowPadding = 0;
    juce::Image innerShadowImage;
    int innerShadowFrame = -1;
    juce::Image blurredBackground;
    bool capturingBackground = false;

    /** True when the element draws a sprite of its own (bitmap or vector frames). */
    bool hasSprite() const;

    /** True for elements with 128 or more frames, driven by a vertical drag. */
    bool isContinuous() const { return numFrames >= 128; }

    /** Shows the frame of a continuous value (0 … 1) and reports the value through onClick;
        nothing happens when the frame stays the same. Used by the drag and by assistive
        technology. */
    void setContinuousValue (float value);

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    /** Where the layers below the text can draw: the bounds, the drop shadow and the vector art. */
    juce::Rectangle<int> artArea (juce::Rectangle<int> clip);

    /** Every layer but the text, bottom to top. */
    void paintArt (juce::Graphics&);

    /** Draws the current frame; bitmaps and vector frames go through the painters when they are
        given (on screen). */
    void drawSprite (juce::Graphics&, float spriteOpacity, DeviceScaledImage* bitmapPainter,
                     VectorSpriteCache* vectorCache) const;
    void drawDropShadow (juce::Graphics&);
    void drawInnerShadow (juce::Graphics&);
    void drawText (juce::Graphics&);
    void fillShape (juce::Graphics&) const;
    void requestBackdrop();
    void announceToggleState();

    bool announcedToggleState = false;
    DeviceScaledImage backdropPainter, shadowPainter, spritePainter, innerShadowPainter;
    VectorSpriteCache vectorPainter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaElement)
};
