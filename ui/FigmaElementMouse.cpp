/*
 * Handles the mouse for an element: hover, press, toggle latching, continuous drags, and passing
 * events on to the callbacks. Entering and leaving also set and clear hover on ancestor elements
 * and on the hover partner. Each state change goes through updateFrame, which picks and repaints
 * the frame. A continuous element records its value at mouse-down and maps vertical drag distance
 * onto it. It skips the down, up and click callbacks and reports only through setContinuousValue.
 */
#include "ui/FigmaElement.h"

namespace
{
bool isToggle (int numFrames)
{
    return numFrames == 2 || numFrames == 4 || numFrames == 6;
}

template <typename Visit>
void forEachElementAncestor (juce::Component& component, Visit&& visit)
{
    for (auto* parent = component.getParentComponent(); parent != nullptr; parent = parent->getParentComponent())
        if (auto* element = dynamic_cast<FigmaElement*> (parent))
            visit (*element);
}

bool screenBoundsContain (const juce::Component& component, juce::Point<int> screenPosition)
{
    return component.getScreenBounds().contains (screenPosition);
}
} // namespace

void FigmaElement::mouseEnter (const juce::MouseEvent&)
{
    if (numFrames > 1)
    {
        hovered = true;
        updateFrame();
    }

    forEachElementAncestor (*this, [] (FigmaElement& ancestor)
    {
        // Ancestors already hovered are skipped, so a pointer moving between their descendants
        // causes no repeated frame updates.
        if (ancestor.numFrames >= 2 && ! ancestor.hovered)
        {
            ancestor.hovered = true;
            ancestor.updateFrame();
        }
    });

    if (hoverPartner != nullptr && ! hoverPartner->hovered)
    {
        hoverPartner->hovered = true;
        hoverPartner->updateFrame();
    }
}

void FigmaElement::mouseExit (const juce::MouseEvent& e)
{
    if (numFrames > 1)
    {
        hovered = false;
        pressed = false;
        updateFrame();
    }

    // Ancestors and the partner get no exit of their own while the pointer moves between
    // descendants, so they are released only once the pointer has left them too. Where it is
    // comes with the exit itself: asking the system could see a pointer that has moved on since.
    const auto pointer = e.getScreenPosition();

    forEachElementAncestor (*this, [pointer] (FigmaElement& ancestor)
    {
        // An ancestor stays hovered while the pointer from this event still lies inside its screen
        // bounds.
        if (ancestor.numFrames > 1 && ancestor.hovered && ! screenBoundsContain (ancestor, pointer))
        {
            ancestor.hovered = false;
            ancestor.pressed = false;
            ancestor.updateFrame();
        }
    });

    if (hoverPartner != nullptr && hoverPartner->hovered && ! screenBoundsContain (*hoverPartner, pointer))
    {
        hoverPartner->hovered = false;
        hoverPartner->updateFrame();
    }
}

void FigmaElement::mouseDown (const juce::MouseEvent& e)
{
    if (numFrames > 1)
    {
        pressed = true;

        if (isContinuous())
        {
            // The value at the press is the base for the whole drag, so the value moves relative
            // to it rather than jumping to the pointer.
            dragStartValue = (float) currentFrame / (float) (numFrames - 1);
            dragStartY = e.y;
            return;
        }

        updateFrame();
    }

    if (onMouseDown)
        onMouseDown (this, e);
}

void FigmaElement::mouseDrag (const juce::MouseEvent& e)
{
    if (! isContinuous())
    {
        if (onMouseDrag)
            onMouseDrag (this, e);

        return;
    }

    // Upward raises the value: 200 units cover the whole range, 800 with Shift.
    const auto step = e.mods.isShiftDown() ? 0.00125f : 0.005f;
    // For example, from a start value of 0.3 a drag 40 units upward gives 40 × 0.005 + 0.3 = 0.5.
    // setContinuousValue clamps results outside 0 to 1.
    setContinuousValue ((float) (dragStartY - e.y) * step + dragStartValue);
}

void FigmaElement::mouseUp (const juce::MouseEvent& e)
{
    if (numFrames > 1)
    {
        pressed = false;

        // A continuous release does no toggling and sends no onMouseUp or onClick; its value was
        // already reported during the drag.
        if (isContinuous())
            return;

        // A momentary toggle shows the press but never latches its state.
        if (! momentary && isToggle (numFrames))
            toggleState = ! toggleState;

        updateFrame();
    }

    if (onMouseUp)
        onMouseUp (this, e);
    else if (onClick)
        onClick (this, numFrames > 1 && toggleState ? 1.0f : 0.0f);
}

void FigmaElement::mouseDoubleClick (const juce::MouseEvent& e)
{
    if (onDoubleClick)
        onDoubleClick (this, e);
}
