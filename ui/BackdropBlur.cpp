#include "ui/BackdropBlur.h"

#include "ui/EffectLimits.h"

namespace
{
float limitedRadius (float radius)
{
    return juce::jlimit (0.0f, effectlimits::maxBackdropBlur, radius);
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
    auto result = snapshot.createCopy();

    // A one-pixel kernel is the identity; the framework's Gaussian of radius 0 is not a number.
    if (size == 1)
        return result;

    juce::ImageConvolutionKernel kernel (size);
    kernel.createGaussianBlur (limitedRadius (radius));
    kernel.applyToImage (result, snapshot, snapshot.getBounds());
    return result;
}
