#include "ui/BackdropBlur.h"

#include "ui/EffectLimits.h"

#include <cstring>

namespace
{
float limitedRadius (float radius)
{
    return juce::jlimit (0.0f, effectlimits::maxBackdropBlur, radius);
}

juce::Image withTransparentLeftMargin (const juce::Image& image, int margin)
{
    const auto argb = image.convertedToFormat (juce::Image::ARGB);
    juce::Image padded (juce::Image::ARGB, argb.getWidth() + margin, argb.getHeight(), true);

    const juce::Image::BitmapData from (argb, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData to (padded, juce::Image::BitmapData::writeOnly);

    for (int y = 0; y < argb.getHeight(); ++y)
        std::memcpy (to.getPixelPointer (margin, y), from.getLinePointer (y), (size_t) (argb.getWidth() * from.pixelStride));

    return padded;
}
} // namespace

int backdropKernelSize (float radius)
{
    return juce::roundToInt (2.0f * limitedRadius (radius)) | 1;
}

juce::Image blurredBackdrop (const juce::Image& snapshot, float radius)
{
    if (snapshot.isNull())
        return juce::Image (juce::Image::ARGB, 1, 1, true);

    const auto size = backdropKernelSize (radius);

    // A one-pixel kernel is the identity; the framework's Gaussian of radius 0 is not a number.
    if (size == 1)
        return snapshot.createCopy();

    // The framework's convolution forms a pointer left of the first column while it works on the
    // left edge, which is undefined even though it is never read. A transparent margin there,
    // which the kernel counts as nothing just as it does pixels outside the picture, keeps every
    // pointer inside the image and leaves the result unchanged.
    const auto margin = size / 2;
    const auto source = withTransparentLeftMargin (snapshot, margin);
    const auto area = snapshot.getBounds().translated (margin, 0);

    juce::ImageConvolutionKernel kernel (size);
    kernel.createGaussianBlur (limitedRadius (radius));
    juce::Image blurred (juce::Image::ARGB, source.getWidth(), source.getHeight(), false);
    kernel.applyToImage (blurred, source, area);
    return blurred.getClippedImage (area).createCopy();
}
