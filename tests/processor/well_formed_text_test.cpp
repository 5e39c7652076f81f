#include "guards/WellFormedText.h"

#include <gtest/gtest.h>

namespace
{
juce::String fromBytes (const char* bytes)
{
    return juce::String::fromUTF8 (bytes, (int) std::strlen (bytes));
}

TEST (WellFormedText, TruncatedAndStrayBytesAreRefused)
{
    struct Case { const char* bytes; bool wellFormed; };
    const Case cases[] = {
        { "", true },
        { "<ZorbanelState/>", true },
        { "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xb9", true }, // two, three and four bytes
        { "end\xc3", false },                                 // a lead byte at the very end
        { "end\xe2\x82", false },
        { "end\xf0\x9f\x8e", false },
        { "\xe2x\x82", false },                               // a lead byte without its continuation
        { "stray \x80 continuation", false },
        { "\xff\xff", false },                                // no character starts with these
        { "\xf5\x80\x80\x80", false },                        // beyond Unicode
    };

    for (const auto& c : cases)
        EXPECT_EQ (isWellFormedUtf8 (fromBytes (c.bytes)), c.wellFormed) << juce::String::toHexString (c.bytes, (int) std::strlen (c.bytes));
}
} // namespace
