/*
 * Takes a snapshot of the part of the parent behind this element and keeps it, blurred, in
 * blurredBackground. The capturingBackground flag is set on this element and on each element it
 * hides; the early return on it stops a capture starting again while one is running.
 */
#include "ui/FigmaElement.h"

#include "ui/BackdropBlur.h"
#include "ui/EffectLimits.h"

#include <vector>

void FigmaElement::captureBackground()
{
    auto* parent = getParentComponent();

    if (capturingBackground || parent == nullptr)
        return;

    capturingBackground = true;

    // Hide this element and everything above it, so that the snapshot shows what lies behind.
    std::vector<juce::Component*> hidden;
    const auto index = parent->getIndexOfChildComponent (this);

    // Walks from the topmost child down to this element's own index, so this element and every
    // sibling above it are hidden. Siblings already invisible are skipped, so the restore does not
    // show them.
    for (int i = parent->getNumChildComponents() - 1; i >= index; --i)
    {
        auto* sibling = parent->getChildComponent (i);

        if (! sibling->isVisible())
            continue;

        if (auto* element = dynamic_cast<FigmaElement*> (sibling))
            element->capturingBackground = true;

        sibling->setVisible (false);
        hidden.push_back (sibling);
    }

    const auto width = layoutBounds.getWidth();
    const auto height = layoutBounds.getHeight();
    juce::Image snapshot;

    // When the size is refused, snapshot stays null, and blurredBackdrop gives its 1 × 1 empty
    // image.
    if (effectlimits::fitsImage (width, height))
        snapshot = parent->createComponentSnapshot ({ getX(), getY(), width, height }, true, 1.0f);

    // Restores in reverse order. This element's flag stays set until the blur is done.
    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
    {
        (*it)->setVisible (true);

        if (auto* element = dynamic_cast<FigmaElement*> (*it); element != nullptr && element != this)
            element->capturingBackground = false;
    }

    blurredBackground = blurredBackdrop (snapshot, backgroundBlur);
    capturingBackground = false;
}
