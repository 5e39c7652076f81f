#include "ui/GuardedJson.h"

#include "guards/WellFormedText.h"

namespace guardedjson
{
namespace
{
    bool isDigit (juce::juce_wchar c) { return c >= '0' && c <= '9'; }

    /** Scans the text outside string literals for what the framework's parser cannot take:
        bracket nesting beyond the limit (it recurses once per level), an integer part longer
        than maxIntegerDigits (gathered in a 64-bit integer, even when a fraction or exponent
        follows), an exponent longer than maxExponentDigits (gathered in an int) and a minus
        sign followed by anything but a digit (which it would take as the first digit, so any
        character could push the integer past 64 bits). */
    bool exceedsParserLimits (const juce::String& text)
    {
        int depth = 0;
        int integerDigits = 0;
        int exponentDigits = 0;
        bool inFraction = false;
        bool inExponent = false;
        bool inString = false;
        bool afterMinus = false;
        auto p = text.getCharPointer();

        for (auto c = p.getAndAdvance(); c != 0; c = p.getAndAdvance())
        {
            if (inString)
            {
                if (c == '\\')
                {
                    if (p.getAndAdvance() == 0)
                        return false;
                }
                else if (c == '"')
                {
                    inString = false;
                }

                continue;
            }

            if (afterMinus && ! juce::CharacterFunctions::isWhitespace (c))
            {
                if (! isDigit (c))
                    return true;

                afterMinus = false;
            }

            if (isDigit (c))
            {
                if (inExponent ? ++exponentDigits > maxExponentDigits
                               : (! inFraction && ++integerDigits > maxIntegerDigits))
                    return true;

                continue;
            }

            if (c == '.')
            {
                inFraction = true;
                continue;
            }

            if (c == 'e' || c == 'E')
            {
                inExponent = true;
                continue;
            }

            if ((c == '+' || c == '-') && inExponent)
                continue;

            if (c == '-')
                afterMinus = true;

            integerDigits = 0;
            exponentDigits = 0;
            inFraction = false;
            inExponent = false;

            if (c == '"')
                inString = true;
            else if (c == '[' || c == '{')
            {
                if (++depth > maxNestingDepth)
                    return true;
            }
            else if (c == ']' || c == '}')
                depth = juce::jmax (0, depth - 1);
        }

        // A sign before the end (or an embedded nul) would have the parser read on past it.
        return afterMinus;
    }
} // namespace

juce::var parse (const juce::String& text)
{
    if (! isWellFormedUtf8 (text) || exceedsParserLimits (text))
        return {};

    return juce::JSON::parse (text);
}
} // namespace guardedjson
