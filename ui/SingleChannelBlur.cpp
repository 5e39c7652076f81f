#include "ui/SingleChannelBlur.h"

#include <cmath>
#include <vector>

namespace singlechannelblur
{
namespace
{
    /** One box pass over a line of pixels, `step` bytes apart, with the ends clamped. */
    void boxPass (juce::uint8* line, int length, int step, int width, std::vector<int>& scratch)
    {
        const int half = width / 2;

        scratch.resize ((size_t) length);

        for (int i = 0; i < length; ++i)
            scratch[(size_t) i] = line[i * step];

        const auto at = [&] (int i) { return scratch[(size_t) juce::jlimit (0, length - 1, i)]; };

        int sum = 0;

        for (int i = -half; i <= half; ++i)
            sum += at (i);

        for (int i = 0; i < length; ++i)
        {
            line[i * step] = (juce::uint8) ((sum + half) / width);
            sum += at (i + half + 1) - at (i - half);
        }
    }
} // namespace

std::array<int, 3> boxWidths (int radius)
{
    if (radius < 1)
        return { 1, 1, 1 };

    // Three boxes whose variances add up to the target: the narrower odd width for the first
    // `narrow` passes and the next odd width for the rest.
    constexpr double passes = 3.0;
    const double variance = 4.0 * radius / 3.0;
    auto lower = (int) std::floor (std::sqrt (12.0 * variance / passes + 1.0));

    if (lower % 2 == 0)
        --lower;

    const auto narrow = (int) std::lround ((12.0 * variance - passes * lower * lower - 4.0 * passes * lower - 3.0 * passes)
                                           / (-4.0 * lower - 4.0));

    std::array<int, 3> widths {};

    for (int i = 0; i < 3; ++i)
        widths[(size_t) i] = i < narrow ? lower : lower + 2;

    return widths;
}

void apply (juce::Image& image, int radius)
{
    if (radius < 1 || ! image.isValid() || image.getFormat() != juce::Image::SingleChannel)
        return;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    std::vector<int> scratch;

    for (auto width : boxWidths (radius))
    {
        if (width <= 1)
            continue;

        for (int y = 0; y < pixels.height; ++y)
            boxPass (pixels.getLinePointer (y), pixels.width, pixels.pixelStride, width, scratch);

        for (int x = 0; x < pixels.width; ++x)
            boxPass (pixels.getPixelPointer (x, 0), pixels.height, pixels.lineStride, width, scratch);
    }
}
} // namespace singlechannelblur
