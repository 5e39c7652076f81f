/*
 * Chooses the rectangle an element's text is drawn into from its text box, line height and flags.
 * The arithmetic is done in 64 bits and the results are clamped into int range.
 */
#include "ui/TextArea.h"

#include <cmath>
#include <limits>

namespace
{
/** Whole-unit arithmetic in 64 bits, so that absurd text boxes cannot overflow. */
using Units = long long;

int saturated (Units value)
{
    return (int) juce::jlimit ((Units) std::numeric_limits<int>::min(), (Units) std::numeric_limits<int>::max(), value);
}

juce::Rectangle<int> area (Units x, Units y, Units width, Units height)
{
    return { saturated (x), saturated (y), saturated (width), saturated (height) };
}
} // namespace

juce::Rectangle<int> textArea (const TextLayoutInput& input)
{
    if (! input.hasTextBox)
        return input.localBounds.withZeroOrigin();

    const Units x = input.textBox.getX(), y = input.textBox.getY();
    const Units bw = input.textBox.getWidth(), bh = input.textBox.getHeight();
    const auto th = input.lineHeight;
    const Units rh = juce::roundToInt (th);
    const Units W = input.layoutBounds.getWidth(), H = input.layoutBounds.getHeight();
    // For a box (10, 20, 100, 30) with line height 14.4, rh is 14 and centredY is 20 + 15 - 7 =
    // 28.
    const auto centredY = y + bh / 2 - rh / 2;

    if (input.dynamicText)
    {
        if (input.hasDecor)
            return area (x, centredY, W - x, rh);

        // With that box, the height is max(30, 14) + ceil(2.88) = 33.
        return area (x, y, W - x, juce::jmax (bh, rh) + (Units) std::ceil (0.2f * th));
    }

    if (input.hasDecor)
        return area (x, centredY, bw, rh);

    // Extra width is added only when the line is at least as tall as the element: with H 12 and
    // line height 14.4, 8 is added.
    const auto extra = th >= (float) H ? (Units) std::ceil (0.5f * th) : 0;
    return area (x, y, bw + extra, bh);
}
