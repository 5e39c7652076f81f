#include "editor/GlowComponent.h"

#include "ui/JuceCompat.h"

namespace
{
const juce::Colour haloColour (0xfff1ffcc);

/** The button's outline as a pill, blurred, in an image with a margin on every side. */
juce::Image blurredPill (int width, int height, int margin, int radius)
{
    juce::Image mask (juce::Image::SingleChannel, width + 2 * margin, height + 2 * margin, true);

    {
        juce::Graphics g (mask);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (juce::Rectangle<int> (margin, margin, width, height).toFloat(), (float) height * 0.5f);
    }

    compat::applySingleChannelBoxBlurEffect (mask, radius);
    return mask;
}

/** The position in [start, end) nearest to the span [from, to). */
int nearestIn (int start, int end, int from, int to)
{
    return juce::jlimit (start, end - 1, juce::jlimit (from, to - 1, start));
}
} // namespace

PluginEditor::GlowComponent::GlowComponent (FigmaElement& button)
{
    const auto area = button.layoutBounds;
    const auto mask = blurredPill (area.getWidth(), area.getHeight(), margin, blurRadius);

    image = juce::Image (juce::Image::ARGB, mask.getWidth(), mask.getHeight(), true);

    {
        juce::Graphics g (image);
        g.setColour (haloColour);
        g.drawImageAt (mask, 0, 0, true);
    }

    setInterceptsMouseClicks (false, false);
    setBounds (area.expanded (margin));

    if (auto* parent = button.getParentComponent())
    {
        parent->addAndMakeVisible (this);
        toBehind (&button);
    }

}

PluginEditor::GlowComponent::~GlowComponent() = default;

void PluginEditor::GlowComponent::setLevel (float level)
{
    // As a component's alpha is kept: a byte.
    const auto quantised = (float) juce::jlimit (0, 255, juce::roundToInt (level * 255.0f)) / 255.0f;

    if (quantised == shownLevel)
        return;

    shownLevel = quantised;

    if (auto* parent = getParentComponent())
        parent->repaint (fadeArea());
    else
        repaint();
}

juce::Rectangle<int> PluginEditor::GlowComponent::fadeArea() const
{
    // Elements paint their drop shadows past their bounds, and the framework paints a sibling
    // only where a repaint meets its bounds: a fade reaches into every sibling whose shadow falls
    // under the halo, or that shadow would be painted over.
    auto area = getBounds();

    for (auto* sibling : getParentComponent()->getChildren())
    {
        const auto* element = dynamic_cast<const FigmaElement*> (sibling);

        if (element == nullptr || ! element->hasShadow || ! element->isVisible())
            continue;

        const auto& shadow = element->shadow;
        const auto reach = shadow.radius + element->shadowSpread + std::abs (shadow.offset.x) + std::abs (shadow.offset.y);
        const auto bounds = element->getBounds();

        // Its pixel nearest the halo is enough for the framework to paint it, clipped to the area.
        if (bounds.expanded (reach).intersects (getBounds()))
            area = area.getUnion ({ nearestIn (bounds.getX(), bounds.getRight(), getX(), getRight()),
                                    nearestIn (bounds.getY(), bounds.getBottom(), getY(), getBottom()), 1, 1 });
    }

    return area;
}

void PluginEditor::GlowComponent::paint (juce::Graphics& g)
{
    if (shownLevel > 0.0f && image.isValid() && ! g.getClipBounds().isEmpty())
    {
        g.setOpacity (shownLevel);
        painter.draw (g, image, image.getBounds());
    }
}
