#pragma once

#include <juce_core/juce_core.h>

/** Reading XML that arrives from outside: saved states from hosts and settings files. */
namespace stateenvelope
{
/** The document inside the framework's binary envelope ("VC2!", byte count, UTF-8 text), or
    null when the data is not such an envelope or the text is not a usable document. */
std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes);

/** The document of the given text, or null. Text the framework's parser cannot take safely is
    refused before parsing: text that is not well-formed UTF-8 (it would read past the end),
    nesting deeper than any document of ours (it recurses once per level), a processing
    instruction inside the elements (it would loop for ever), and a hexadecimal character
    reference cut off by the end or an entity that could stand for markup (it would read past
    the end). */
std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text);
} // namespace stateenvelope
