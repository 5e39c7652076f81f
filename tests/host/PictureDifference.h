#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

/** How far a picture read back from the screen is from a reference picture of the same window.
    Both draw the same embedded art and fonts with the framework's own renderer, so nearly every
    pixel matches exactly; the few glyphs the framework sets in text of its own (the transpose
    value, the keyboard's octave numbers) take their outlines from the system's font engine and
    may differ along their edges by a few levels. */
struct PictureDifference
{
    int worst = 0;          ///< the largest difference of one channel
    double shareBeyond = 0; ///< the share of pixels with a channel off by more than closeEnough

    // Chosen from Windows' and Linux's pictures side by side: the glyph edges differ by up to 43
    // levels in about 150 pixels; a wheel drawn at another value, or text in another face, differs
    // by over 100.
    static constexpr int worstAllowed = 64;
    static constexpr int closeEnough = 3;
    static constexpr double shareAllowedBeyondClose = 0.001;

    /** The difference of two pictures; the largest possible one when their sizes differ. */
    static PictureDifference between (const juce::Image& picture, const juce::Image& reference);

    /** Where in a larger picture (a window with its title bar) the reference fits best. */
    static juce::Point<int> bestPlaceOf (const juce::Image& reference, const juce::Image& within);

    bool acceptable() const { return worst <= worstAllowed && shareBeyond <= shareAllowedBeyondClose; }

    std::string describe() const;
};
