#include "guards/StateEnvelope.h"

#include "guards/WellFormedText.h"

#include <string_view>

namespace stateenvelope
{
namespace
{
    constexpr int maxNestingDepth = 64;

    /** Counts element nesting on the raw text, conservatively: any '<' that opens a tag and is
        not a closing, declaration, comment or self-closing tag counts as one more level. Every
        byte is looked at a bounded number of times, whatever the text. */
    bool nestsDeeperThan (const juce::String& text, int limit)
    {
        // The markup characters are ASCII, which never occurs inside a multi-byte character.
        const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());
        constexpr auto none = std::string_view::npos;
        int depth = 0;
        auto tagEnd = none; // the '>' found for an earlier tag, reused while it lies ahead

        for (auto open = bytes.find ('<'); open != none; open = bytes.find ('<', open + 1))
        {
            const auto next = open + 1 < bytes.size() ? bytes[open + 1] : '\0';

            if (next == '/')
            {
                depth = juce::jmax (0, depth - 1);
                continue;
            }

            if (next == '?' || next == '!')
                continue;

            if (tagEnd == none || tagEnd <= open)
                tagEnd = bytes.find ('>', open + 1);

            if (tagEnd == none)
                tagEnd = bytes.size();

            const auto last = tagEnd > open + 1 ? bytes[tagEnd - 1] : '\0';

            if (last != '/' && ++depth > limit)
                return true;
        }

        return false;
    }

    /** True when a processing instruction ("<?…?>") follows the start of the root element. The
        framework's parser skips such an instruction, finds text after it, steps back to read
        that text and meets the instruction again, for ever. Documents of ours have one only in
        the prolog, as the XML declaration. */
    bool hasInstructionInsideElements (const juce::String& text)
    {
        const std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

        for (auto open = bytes.find ('<'); open != std::string_view::npos; open = bytes.find ('<', open + 1))
        {
            const auto next = open + 1 < bytes.size() ? bytes[open + 1] : '\0';

            if (next != '?' && next != '!')
                return bytes.find ("<?", open) != std::string_view::npos;
        }

        return false;
    }

    /** True when the text ends inside a hexadecimal character reference ("&#x" and at most eight
        digits). There the framework's parser steps over the terminating nul and reads on past
        the end of the text. */
    bool endsInHexCharacterReference (const juce::String& text)
    {
        constexpr int maxDigitsRead = 8;
        std::string_view bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

        const auto endsInHexDigit = [&bytes] {
            return ! bytes.empty() && juce::CharacterFunctions::getHexDigitValue ((juce::juce_wchar) bytes.back()) >= 0;
        };

        for (int digits = 0; digits < maxDigitsRead && endsInHexDigit(); ++digits)
            bytes.remove_suffix (1);

        return bytes.ends_with ("&#x") || bytes.ends_with ("&#X");
    }

    /** True when an entity could stand for markup: "&<" (the parser takes an unknown entity's
        name as its value) or an entity declaration. The parser reads a value that starts with
        '<' as elements, out of a separate string whose end it can read past. Documents of ours
        use only the predefined entities and character references. */
    bool hasEntityThatCouldBeMarkup (const juce::String& text)
    {
        return text.contains ("&<") || text.containsIgnoreCase ("<!ENTITY");
    }
} // namespace

std::unique_ptr<juce::XmlElement> parseXml (const juce::String& text)
{
    if (! isWellFormedUtf8 (text) || nestsDeeperThan (text, maxNestingDepth) || hasInstructionInsideElements (text)
        || endsInHexCharacterReference (text) || hasEntityThatCouldBeMarkup (text))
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

    const auto length = juce::jmin (sizeInBytes - headerSize, declaredLength);
    return parseXml (juce::String::fromUTF8 (bytes + headerSize, length));
}
} // namespace stateenvelope
