#pragma once

#include "host/ScreenPointer.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** A hosted plug-in's editor in a window of its own, clicked where the layout document puts its
    elements, as a user would click it. */
class HostedEditor
{
public:
    /** Bare Xvfb has no window manager: a window stays where it is put. Tests running side by side
        put theirs in places of their own, so that pictures and clicks are of their own window;
        the usual place is away from the corner where the framework puts windows by default. */
    static constexpr juce::Point<int> usualPlace { 1080, 620 };

    /** Opens the editor on screen; isOpen tells whether that worked. */
    explicit HostedEditor (juce::AudioPluginInstance&, juce::Point<int> topLeft = usualPlace);

    /** Takes the window off screen and deletes the editor, as a host does when it is closed. */
    ~HostedEditor();

    bool isOpen() const noexcept { return editor != nullptr; }

    /** The window's area on screen, in screen pixels. */
    juce::Rectangle<int> screenBounds() const;
    bool canClick() const noexcept { return isOpen() && pointer.isAvailable(); }

    /** Sizes the window as the host would, keeping the layout's ratio; a width saved by an
        earlier window would otherwise reach past the screen's edge. */
    void setWidth (int width);

    /** The named element's bounds on the layout's design canvas; empty when it has none. */
    static juce::Rectangle<int> layoutBounds (const juce::String& elementName);

    /** Clicks at a point of the design canvas, scaled to the window's size. */
    void click (juce::Point<int> designPoint, ScreenPointer::Button);

    /** Presses the left button at a point of the design canvas, moves it by steps to another,
        and lets go there. */
    void drag (juce::Point<int> fromDesignPoint, juce::Point<int> toDesignPoint, int steps);

private:
    juce::Point<int> onScreen (juce::Point<int> designPoint) const;

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    ScreenPointer pointer;

    JUCE_DECLARE_NON_COPYABLE (HostedEditor)
};
