/*
 * Compares a rendered image with a stored PNG reference, or records a new reference. matchesGolden
 * finds the reference by name in the golden directory and reads the record switch from the
 * environment. matchesReference then either writes the rendering or compares it pixel by pixel. On
 * a mismatch it saves the rendering to the test output directory.
 */
#include "support/GoldenImage.h"

#include "support/Rendering.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace
{
// Returns the largest difference over the four channels; (255,10,20,30) against (255,12,20,25)
// gives 5.
int channelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
}
} // namespace

bool asksToRecord (const char* switchValue)
{
    // Only the exact text "1" turns recording on; an unset variable, "0" or "true" do not.
    return switchValue != nullptr && std::strcmp (switchValue, "1") == 0;
}

testing::AssertionResult matchesGolden (const juce::Image& rendering, const juce::String& name, int tolerance)
{
    return matchesReference (rendering, juce::File (ZORBANEL_UI_GOLDEN).getChildFile (name + ".png"), tolerance,
                             asksToRecord (std::getenv ("ZORBANEL_RECORD_GOLDEN")));
}

testing::AssertionResult matchesReference (const juce::Image& rendering, const juce::File& reference, int tolerance,
                                           bool record)
{
    const auto name = reference.getFileNameWithoutExtension();

    // Recording always fails the assertion, so a recording run cannot pass unnoticed; the next run
    // does the comparison.
    if (record)
    {
        writePng (rendering, reference);
        return testing::AssertionFailure() << "recorded; re-run to check (" << reference.getFullPathName() << ")";
    }

    const auto expected = juce::ImageFileFormat::loadFrom (reference);

    if (expected.isNull())
        return testing::AssertionFailure() << "no reference " << reference.getFullPathName()
                                           << "; record it with ZORBANEL_RECORD_GOLDEN=1";

    if (expected.getBounds() != rendering.getBounds())
        return testing::AssertionFailure() << name << ": size " << rendering.getWidth() << " x " << rendering.getHeight()
                                           << ", reference " << expected.getWidth() << " x " << expected.getHeight();

    int mismatches = 0, worst = 0;

    for (int y = 0; y < rendering.getHeight(); ++y)
    {
        for (int x = 0; x < rendering.getWidth(); ++x)
        {
            const auto difference = channelDifference (rendering.getPixelAt (x, y), expected.getPixelAt (x, y));
            worst = std::max (worst, difference);
            // A pixel counts only above the tolerance, while worst tracks the largest difference
            // even below it, for the message.
            mismatches += difference > tolerance ? 1 : 0;
        }
    }

    if (mismatches == 0)
        return testing::AssertionSuccess();

    // The failing rendering is written as name.actual.png, and the directory is created first if
    // it does not exist.
    const auto actual = juce::File (ZORBANEL_TEST_OUTPUT).getChildFile (name + ".actual.png");
    actual.getParentDirectory().createDirectory();
    writePng (rendering, actual);
    return testing::AssertionFailure() << name << ": " << mismatches << " pixels differ by more than " << tolerance
                                       << " (worst " << worst << "); rendering written to " << actual.getFullPathName();
}
