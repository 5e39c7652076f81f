/*
 * Reads integers and doubles from untrusted text, limiting each result rather than letting the
 * framework's readers overflow. intAttribute builds on leadingInt, and leadingDouble rewrites the
 * text before handing it to the framework.
 */
#include "guards/SafeParse.h"

#include <limits>

namespace safeparse
{
int leadingInt (juce::StringRef text) noexcept
{
    auto p = text.text.findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative || *p == '+')
        ++p;

    // One past int's maximum, so that "-2147483648" accumulates to this limit and negates to
    // exactly int's minimum.
    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 value = 0;

    // Capping at the limit after each digit keeps the int64 from overflowing, however long the run
    // of digits.
    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = std::min (value * 10 + (c - '0'), limit);

    value = negative ? -value : value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               value);
}

double leadingDouble (const juce::String& text)
{
    constexpr int longestExponent = 9;
    const auto isDigit = [] (juce::juce_wchar c) { return c >= '0' && c <= '9'; };

    // The first 'e' or 'E' anywhere in the text is taken as the exponent marker.
    const auto e = text.indexOfAnyOf ("eE");

    if (e < 0)
        return text.getDoubleValue();

    auto start = e + 1;

    if (text[start] == '+' || text[start] == '-')
        ++start;

    auto significant = start;

    // Leading zeros are skipped, so "1e0000000000005" has one significant digit and goes through
    // the framework unchanged.
    while (text[significant] == '0')
        ++significant;

    auto end = significant;

    while (isDigit (text[end]))
        ++end;

    if (end - significant <= longestExponent)
        return text.getDoubleValue();

    // Prefix and sign are kept: "1e-12345678901" becomes "1e-999999999" and reads as zero.
    return (text.substring (0, start) + juce::String::repeatedString ("9", longestExponent) + text.substring (end)).getDoubleValue();
}

int intAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    // A present attribute with no number in it gives 0, not fallback.
    if (! element.hasAttribute (name))
        return fallback;

    return leadingInt (element.getStringAttribute (name));
}
} // namespace safeparse
