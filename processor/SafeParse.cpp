/*
 * Reads a leading decimal integer from untrusted text without overflowing, and reads XML
 * attributes through it, using the fallback only when the attribute is absent.
 */
#include "processor/SafeParse.h"

#include <limits>

namespace safeparse
{
int leadingInt (juce::StringRef text) noexcept
{
    auto p = text.text.findEndOfWhitespace();
    const bool negative = *p == '-';

    if (negative || *p == '+')
        ++p;

    // Saturating at INT_MAX + 1 lets "-9999999999" reach INT_MIN exactly, while the positive side
    // is clamped back to INT_MAX below.
    constexpr auto limit = (juce::int64) std::numeric_limits<int>::max() + 1;
    juce::int64 value = 0;

    for (auto c = *p; c >= '0' && c <= '9'; c = *++p)
        value = std::min (value * 10 + (c - '0'), limit);

    value = negative ? -value : value;
    return (int) juce::jlimit ((juce::int64) std::numeric_limits<int>::min(),
                               (juce::int64) std::numeric_limits<int>::max(),
                               value);
}

int intAttribute (const juce::XmlElement& element, juce::StringRef name, int fallback)
{
    if (! element.hasAttribute (name))
        return fallback;

    return leadingInt (element.getStringAttribute (name));
}
} // namespace safeparse
