#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Blur of 8-bit single-channel images (masks, glows, inner shadows), for JUCE versions whose
    image effects lack one.

    A radius r blurs like the framework's drop-shadow blur of that radius, which runs 2r passes
    of a three-pixel box: the result has that blur's variance (4r / 3), reached with three wider
    box passes per direction so that the cost does not grow with the radius. Pixels beyond the
    edges count as copies of the nearest edge pixel.
*/
namespace singlechannelblur
{
/** Widths (odd, at least 1) of the three box passes used for a radius. */
std::array<int, 3> boxWidths (int radius);

/** Blurs the image in place; does nothing for a radius below 1 or an image that is not
    single-channel. */
void apply (juce::Image& image, int radius);
} // namespace singlechannelblur
