/*
 * Reads saved state stored as XML. readXml checks an eight-byte header (a little-endian magic
 * word, then a little-endian declared length), keeps no more text than the bytes actually given,
 * and decodes it as UTF-8. parseXml then refuses text that nests deeper than 64 levels before the
 * framework's parser ever sees it.
 */
#include "processor/StateEnvelope.h"

namespace stateenvelope
{
namespace
{
    constexpr int maxNestingDepth = 64;

    /** Counts element nesting on the raw text, conservatively: any '<' that opens a tag and is
        not a closing, declaration, comment or self-closing tag counts as one more level. */
    bool nestsDeeperThan (const juce::String& text, int limit)
    {
        int depth = 0;
        auto p = text.getCharPointer();

        for (juce::juce_wchar c = p.getAndAdvance(); c != 0; c = p.getAndAdvance())
        {
            if (c != '<')
                continue;

            const auto next = *p;

            if (next == '/')
            {
                // A stray closing tag never takes the depth below zero, so it cannot buy extra
                // nesting for later tags.
                depth = juce::jmax (0, depth - 1);
                continue;
            }

            if (next == '?' || next == '!')
                continue;

            juce::juce_wchar previous = 0;

            // Scans to the tag's '>' (or to the end of the text) to find the character just before
            // it; a '/' there marks a self-closing tag.
            for (auto t = p; *t != 0 && *t != '>'; ++t)
                previous = *t;

            if (previous != '/' && ++depth > limit)
                return true;
        }

        return false;
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text)
{
    if (nestsDeeperThan (text, maxNestingDepth))
        return nullptr;

    return juce::XmlDocument::parse (text);
}

std::unique_ptr<juce::XmlElement> readXml (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (declaredLength <= 0)
        return nullptr;

    // A short buffer wins over a larger declared length: 100 bytes with a declared 200 give 92
    // characters' worth of bytes.
    const auto length = juce::jmin (sizeInBytes - headerSize, declaredLength);
    return parseXml (juce::String::fromUTF8 (bytes + headerSize, length));
}
} // namespace stateenvelope
