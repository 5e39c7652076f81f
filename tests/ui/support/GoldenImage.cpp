#include "support/GoldenImage.h"

#include "support/Rendering.h"

#include <algorithm>
#include <cstdlib>

namespace
{
int channelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
}
} // namespace

testing::AssertionResult matchesGolden (const juce::Image& rendering, const juce::String& name, int tolerance)
{
    const auto reference = juce::File (ZORBANEL_UI_GOLDEN).getChildFile (name + ".png");

    if (std::getenv ("ZORBANEL_RECORD_GOLDEN") != nullptr)
    {
        writePng (rendering, reference);
        return testing::AssertionSuccess() << "recorded " << reference.getFullPathName();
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
            mismatches += difference > tolerance ? 1 : 0;
        }
    }

    if (mismatches == 0)
        return testing::AssertionSuccess();

    const auto actual = juce::File::getCurrentWorkingDirectory().getChildFile (name + ".actual.png");
    writePng (rendering, actual);
    return testing::AssertionFailure() << name << ": " << mismatches << " pixels differ by more than " << tolerance
                                       << " (worst " << worst << "); rendering written to " << actual.getFullPathName();
}
