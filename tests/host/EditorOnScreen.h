#pragma once

#include "host/PictureDifference.h"

#include <functional>

/** A plug-in's editor as the screen shows it inside a host's window (under a title bar or a
    host's menu): where it is, and how far it is from the reference picture of a fresh editor. */
struct EditorOnScreen
{
    juce::Point<int> origin;
    PictureDifference difference { 255, 1.0 };

    /** Reads the window back until it shows the reference or the time runs out; the window's
        area is asked again each time, as it may not be shown yet. */
    static EditorOnScreen waitFor (const std::function<juce::Rectangle<int>()>& windowOnScreen, const juce::Image& reference,
                                   int timeoutMilliseconds);

    /** The reference picture of a fresh editor at the layout's size. */
    static juce::Image reference();
};
