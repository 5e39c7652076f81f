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
    repaint();
}

void PluginEditor::GlowComponent::paint (juce::Graphics& g)
{
    if (shownLevel > 0.0f && image.isValid() && ! g.getClipBounds().isEmpty())
    {
        g.setOpacity (shownLevel);
        painter.draw (g, image, image.getBounds());
    }
}
