#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// A layout number as the loader reads it: converted to single precision.
inline float asFloat (const juce::var& v) { return static_cast<float> (static_cast<double> (v)); }

// A black drop shadow as the layout writes it (no horizontal offset, no spread).
inline void expectBlackShadow (const juce::var& shadow, float alpha, int offsetY, int blur)
{
    EXPECT_EQ (shadow["color"].toString(), "#000000");
    EXPECT_EQ (asFloat (shadow["alpha"]), alpha);
    EXPECT_EQ (static_cast<int> (shadow["offsetX"]), 0);
    EXPECT_EQ (static_cast<int> (shadow["offsetY"]), offsetY);
    EXPECT_EQ (static_cast<int> (shadow["blur"]), blur);
    EXPECT_EQ (static_cast<int> (shadow["spread"]), 0);
}
