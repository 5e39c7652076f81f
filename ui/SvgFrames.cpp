/*
 * Cuts a parsed sprite SVG into per-frame documents. Each nested "svg" child is copied into a
 * fresh root at the origin, and each document then becomes a drawable through the framework's SVG
 * parser.
 */
#include "ui/SvgFrames.h"

namespace
{
/** A nested frame as a standalone picture: its size, view box and fill, without its position. */
std::unique_ptr<juce::XmlElement> standaloneFrame (const juce::XmlElement& nested)
{
    auto frame = std::make_unique<juce::XmlElement> ("svg");
    frame->setAttribute ("xmlns", "http://www.w3.org/2000/svg");
    // Width and height fall back to "0". Because x and y are never copied, the frame moves to the
    // origin.
    frame->setAttribute ("width", nested.getStringAttribute ("width", "0"));
    frame->setAttribute ("height", nested.getStringAttribute ("height", "0"));

    for (const auto* name : { "viewBox", "fill" })
        if (const auto value = nested.getStringAttribute (name); value.isNotEmpty())
            frame->setAttribute (name, value);

    // Text nodes, such as whitespace between tags, are skipped; every other child is deep-copied.
    for (const auto* child : nested.getChildIterator())
        if (! child->isTextElement())
            frame->addChildElement (new juce::XmlElement (*child));

    return frame;
}
} // namespace

std::vector<std::unique_ptr<juce::XmlElement>> svgFrameDocuments (const juce::XmlElement& document, int frameCount)
{
    std::vector<const juce::XmlElement*> nested;

    for (const auto* child : document.getChildIterator())
        if (child->getTagName() == "svg")
            nested.push_back (child);

    std::vector<std::unique_ptr<juce::XmlElement>> documents;

    // A frame count of zero or less skips this branch and the loop below, so the result is an
    // empty list.
    if ((int) nested.size() < frameCount)
    {
        documents.push_back (std::make_unique<juce::XmlElement> (document));
        return documents;
    }

    for (int i = 0; i < frameCount; ++i)
        documents.push_back (standaloneFrame (*nested[(size_t) i]));

    return documents;
}

std::vector<std::unique_ptr<juce::Drawable>> svgFrameDrawables (const juce::XmlElement& document, int frameCount)
{
    std::vector<std::unique_ptr<juce::Drawable>> drawables;

    for (const auto& frame : svgFrameDocuments (document, frameCount))
        if (auto drawable = juce::Drawable::createFromSVG (*frame))
            drawables.push_back (std::move (drawable));

    return drawables;
}
