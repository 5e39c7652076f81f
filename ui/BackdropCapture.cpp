#include "ui/FigmaElement.h"

#include "ui/EffectLimits.h"

#include <vector>

namespace
{
/** The snapshot blurred with the framework's Gaussian kernel of an odd size near twice the
    radius. A missing snapshot (nothing of the element lies inside its parent) gives an empty
    backdrop, so that painting does not keep asking for another. */
juce::Image blurredBackdrop (const juce::Image& snapshot, float radius)
{
    if (snapshot.isNull())
        return juce::Image (juce::Image::ARGB, 1, 1, true);

    radius = juce::jlimit (0.0f, effectlimits::maxBackdropBlur, radius);
    const auto size = juce::roundToInt (2.0f * radius) | 1;
    auto result = snapshot.createCopy();

    // A one-pixel kernel is the identity; the framework's Gaussian of radius 0 is not a number.
    if (size == 1)
        return result;

    juce::ImageConvolutionKernel kernel (size);
    kernel.createGaussianBlur (radius);
    kernel.applyToImage (result, snapshot, snapshot.getBounds());
    return result;
}
} // namespace

void FigmaElement::captureBackground()
{
    auto* parent = getParentComponent();

    if (capturingBackground || parent == nullptr)
        return;

    capturingBackground = true;

    // Hide this element and everything above it, so that the snapshot shows what lies behind.
    std::vector<juce::Component*> hidden;
    const auto index = parent->getIndexOfChildComponent (this);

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

    if (effectlimits::fitsImage (width, height))
        snapshot = parent->createComponentSnapshot ({ getX(), getY(), width, height }, true, 1.0f);

    for (auto it = hidden.rbegin(); it != hidden.rend(); ++it)
    {
        (*it)->setVisible (true);

        if (auto* element = dynamic_cast<FigmaElement*> (*it); element != nullptr && element != this)
            element->capturingBackground = false;
    }

    blurredBackground = blurredBackdrop (snapshot, backgroundBlur);
    capturingBackground = false;
}
