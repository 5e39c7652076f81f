#pragma once

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

/** Compares a rendering with its reference PNG under the test's golden folder: every channel of
    every pixel may differ by the tolerance. With the environment variable ZORBANEL_RECORD_GOLDEN
    set to 1 the rendering becomes the new reference instead, and the check fails so that a
    recording run never passes for a checking one. A rendering that does not match is written
    to the build tree's test-output folder as <name>.actual.png for a look. */
testing::AssertionResult matchesGolden (const juce::Image& rendering, const juce::String& name, int tolerance = 3);

/** The same against any reference file, recording it when asked. */
testing::AssertionResult matchesReference (const juce::Image& rendering, const juce::File& reference, int tolerance,
                                           bool record);

/** Whether a value of the recording switch asks for recording: only exactly "1", so that "0",
    an empty value or a typo never rewrites the references. */
bool asksToRecord (const char* switchValue);
