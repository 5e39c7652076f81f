#include "support/Rendering.h"
#include "ui/DeviceScaledImage.h"

#include <gtest/gtest.h>

namespace
{
/** A soft test picture that fades out before its edges, like the shadows drawn this way:
    placing the copy to the nearest device pixel moves hard edges by up to half a pixel. */
juce::Image blob (juce::Image::PixelFormat format, int width, int height)
{
    juce::Image image (format, width, height, true);
    juce::Graphics g (image);
    const auto centre = image.getBounds().toFloat().getCentre();
    g.setGradientFill (juce::ColourGradient (juce::Colours::orange, centre, juce::Colours::transparentBlack,
                                             centre.translated ((float) height / 2 - 2.0f, 0.0f), true));
    g.fillAll();
    return image;
}

/** The largest difference of premultiplied alpha or red between two renderings. */
int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            largest = std::max ({ largest, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()) });
        }

    return largest;
}

TEST (DeviceScaledImage, LooksLikeDrawingTheImageDirectlyAtAnyScale)
{
    const auto picture = blob (juce::Image::ARGB, 40, 30);

    for (const auto scale : { 1.0f, 1.5f, 0.75f })
    {
        DeviceScaledImage painter;
        const auto viaCopy = renderImage (90, 70, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (scale));
            painter.draw (g, picture, { 5, 5, 40, 30 });
            painter.draw (g, picture, { 5, 5, 40, 30 }); // the copy drawn again lands in the same place
        });
        const auto direct = renderImage (90, 70, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (scale));
            g.drawImage (picture, 5, 5, 40, 30, 0, 0, 40, 30);
            g.drawImage (picture, 5, 5, 40, 30, 0, 0, 40, 30);
        });

        EXPECT_LE (largestDifference (viaCopy, direct), 24) << scale; // the half-pixel placement on a steep slope
    }
}

TEST (DeviceScaledImage, MasksAreFilledWithTheirColour)
{
    const auto mask = blob (juce::Image::SingleChannel, 40, 30);
    DeviceScaledImage painter;

    for (const auto scale : { 1.0f, 1.5f })
    {
        const auto image = renderImage (90, 70, [&] (juce::Graphics& g)
        {
            g.addTransform (juce::AffineTransform::scale (scale));
            painter.drawMask (g, mask, { -5, 5 }, juce::Colours::blue.withAlpha (0.5f));
        });

        const auto centre = pixelAt (image, juce::roundToInt (15 * scale), juce::roundToInt (20 * scale));
        EXPECT_NEAR (centre.getBlue(), 255, 4) << scale;
        EXPECT_NEAR (centre.getAlpha(), 128, 8) << scale;
        EXPECT_EQ (pixelAt (image, juce::roundToInt (50 * scale), 1).getAlpha(), 0) << scale;
    }
}
} // namespace
