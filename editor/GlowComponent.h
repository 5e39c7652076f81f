#pragma once

#include "editor/PluginEditor.h"
#include "ui/DeviceScaledImage.h"
#include "ui/FigmaElement.h"

/** A soft halo in the title colour behind the test-tone button, pre-rendered once; the editor's
    poll fades it in and out. It takes no part in mouse handling, so the controls it overlaps
    stay reachable. */
class PluginEditor::GlowComponent : public juce::Component
{
public:
    /** A halo around a button, placed behind it in its parent, dark until the editor's poll
        raises its level. */
    explicit GlowComponent (FigmaElement& button);
    ~GlowComponent() override;

    void paint (juce::Graphics&) override;

    /** The halo's opacity, 0 … 1. Drawn at that opacity rather than through the component's
        alpha, which would paint it through a layer made anew on every frame; repainted only
        when the opacity a pixel can show changes. */
    void setLevel (float level);
    float getLevel() const noexcept { return shownLevel; }

    static constexpr int blurRadius = 20;
    /** Room for the blur to fade to nothing (this radius's three box passes reach 14 units) and
        no more: the component's area is what every fade step repaints. */
    static constexpr int margin = 16;

    juce::Image image;

private:
    juce::Rectangle<int> fadeArea() const;

    DeviceScaledImage painter; // the halo resampled once per window scale, not on every frame
    float shownLevel = 0.0f;
};
