/*
 * Tests the parsers that turn layout-document strings and numbers into colours, justifications,
 * alpha bytes and clamped numbers. Colours and alignments run as parameterised cases, and each row
 * pairs an input with its expected result.
 */
#include "ui/JsonRead.h"
#include "ui/LayoutValues.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// One colour case: the string, the alpha fraction passed with it, and the expected ARGB.
struct ColourCase
{
    const char* text;
    float alpha;
    juce::uint32 expected;
};

class LayoutColour : public testing::TestWithParam<ColourCase> {};

TEST_P (LayoutColour, ParsesAsTheLayoutDocumentWritesIt)
{
    const auto& c = GetParam();
    EXPECT_EQ (parseLayoutColour (c.text, c.alpha).getARGB(), c.expected) << c.text << " alpha " << c.alpha;
}

// Hex digits are collected and any other characters are ignored. Six digits take their alpha from
// the fraction, clamped to 0..1, while eight digits keep their own. An empty string gives
// transparent black.
INSTANTIATE_TEST_SUITE_P (Cases, LayoutColour, testing::Values (
    ColourCase { "#f1ffcc", 1.0f, 0xfff1ffcc },
    ColourCase { "f1ffcc", 1.0f, 0xfff1ffcc },
    ColourCase { "##f1ffcc", 1.0f, 0xfff1ffcc },
    ColourCase { "#80112233", 1.0f, 0x80112233 },   // eight digits keep their own alpha
    ColourCase { "#80112233", 0.5f, 0x80112233 },   // 0.5 × 255 = 127.5 rounds to even 128
    ColourCase { "#112233", 0.35f, 0x59112233 },    // 89.25 rounds to 89
    ColourCase { "#112233", 0.0f, 0x00112233 },
    ColourCase { "#112233", -1.0f, 0x00112233 },
    ColourCase { "#112233", 2.0f, 0xff112233 },
    ColourCase { "", 1.0f, 0x00000000 },
    ColourCase { "#zz11xx22yy33", 1.0f, 0xff112233 }, // non-hex characters are skipped
    ColourCase { "#123456789", 1.0f, 0x23456789 }));  // only the last eight digits count

struct AlignmentCase
{
    const char* text;
    int expected;
};

class Alignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P (Alignment, OnlyTheExactUpperCaseWordsAreRecognised)
{
    EXPECT_EQ (parseAlignment (GetParam().text).getFlags(), GetParam().expected) << GetParam().text;
}

// Only "CENTER", "RIGHT" and "LEFT" are recognised, each as a top-aligned flag; anything else,
// lower case included, gives topLeft.
INSTANTIATE_TEST_SUITE_P (Cases, Alignment, testing::Values (
    AlignmentCase { "CENTER", juce::Justification::centredTop },
    AlignmentCase { "RIGHT", juce::Justification::topRight },
    AlignmentCase { "LEFT", juce::Justification::topLeft },
    AlignmentCase { "center", juce::Justification::topLeft },
    AlignmentCase { "JUSTIFIED", juce::Justification::topLeft },
    AlignmentCase { "", juce::Justification::topLeft }));

// The fraction is multiplied by 255, rounded, and clamped to 0..255, so -0.5 gives 0 and 7.0 gives
// 255.
TEST (AlphaByte, FractionsBecomeBytes)
{
    EXPECT_EQ (alphaByte (-0.5f), 0);
    EXPECT_EQ (alphaByte (0.0f), 0);
    EXPECT_EQ (alphaByte (0.7f), 178); // the panels' shadow: 0.7f × 255 is just below 178.5
    EXPECT_EQ (alphaByte (0.35f), 89);
    EXPECT_EQ (alphaByte (1.0f), 255);
    EXPECT_EQ (alphaByte (7.0f), 255);
}

// toInt saturates beyond the int range, including for a 64-bit integer of 2^40, and reads an empty
// var as 0. toFloat saturates at the largest float.
TEST (JsonRead, NumbersTruncateTowardZeroAndSaturate)
{
    EXPECT_EQ (jsonread::toInt (53.018890380859375), 53);
    EXPECT_EQ (jsonread::toInt (-2.9), -2);
    EXPECT_EQ (jsonread::toInt (1.0e300), std::numeric_limits<int>::max());
    EXPECT_EQ (jsonread::toInt (-1.0e300), std::numeric_limits<int>::min());
    EXPECT_EQ (jsonread::toInt ({}), 0);
    EXPECT_EQ (jsonread::toInt ((juce::int64) 1 << 40), std::numeric_limits<int>::max());

    EXPECT_FLOAT_EQ (jsonread::toFloat (290.857177734375), 290.857177734375f);
    EXPECT_EQ (jsonread::toFloat (1.0e300), std::numeric_limits<float>::max());
    EXPECT_EQ (jsonread::toFloat ({}), 0.0f);
}
} // namespace
