#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

/** Compares a rendering with its reference PNG under tests/ui/golden: every channel of every
    pixel may differ by the tolerance. With the environment variable ZORBANEL_RECORD_GOLDEN set
    the rendering becomes the new reference instead. A rendering that does not match is written
    to the working folder as <name>.actual.png for a look. */
testing::AssertionResult matchesGolden (const juce::Image& rendering, const juce::String& name, int tolerance = 3);
