#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Splits a parsed sprite SVG into one document per frame. A sprite's frames are the nested
    "svg" children of its outer element; each becomes a picture of its own at the origin, keeping
    its size, "viewBox" and "fill". A document with fewer nested frames than asked for gives a
    single copy of the whole picture. Nested frames beyond the count are ignored. */
std::vector<std::unique_ptr<juce::XmlElement>> svgFrameDocuments (const juce::XmlElement& document, int frameCount);

/** The drawables of svgFrameDocuments, as the framework's SVG renderer makes them. */
std::vector<std::unique_ptr<juce::Drawable>> svgFrameDrawables (const juce::XmlElement& document, int frameCount);
