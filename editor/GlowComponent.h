#pragma once

#include "editor/PluginEditor.h"
#include "ui/DeviceScaledImage.h"
#include "ui/FigmaElement.h"

/** A soft halo in the title colour behind the test-tone button, pre-rendered once; the editor
    timer fades it in and out through the component's alpha. It takes no part in mouse
    handling, so the controls it overlaps stay reachable. */
class PluginEditor::GlowComponent : public juce::Component
{
public:
    /** A halo around a button, placed behind it in its parent, invisible until the editor's
        timer raises its alpha. */
    explicit GlowComponent (FigmaElement& button);
    ~GlowComponent() override;

    void paint (juce::Graphics&) override;

    static constexpr int margin = 40;
    static constexpr int blurRadius = 20;

    juce::Image image;

private:
    DeviceScaledImage painter; // the halo resampled once per window scale, not on every frame
};
