#include "ui/TextArea.h"

#include <cmath>

juce::Rectangle<int> textArea (const TextLayoutInput& input)
{
    if (! input.hasTextBox)
        return input.localBounds.withZeroOrigin();

    const auto box = input.textBox;
    const auto th = input.lineHeight;
    const auto rh = juce::roundToInt (th);
    const auto W = input.layoutBounds.getWidth();
    const auto H = input.layoutBounds.getHeight();
    const auto centredY = box.getY() + box.getHeight() / 2 - rh / 2;

    if (input.dynamicText)
    {
        if (input.hasDecor)
            return { box.getX(), centredY, W - box.getX(), rh };

        return { box.getX(), box.getY(), W - box.getX(), juce::jmax (box.getHeight(), rh) + (int) std::ceil (0.2f * th) };
    }

    if (input.hasDecor)
        return { box.getX(), centredY, box.getWidth(), rh };

    const auto extra = th >= (float) H ? (int) std::ceil (0.5f * th) : 0;
    return { box.getX(), box.getY(), box.getWidth() + extra, box.getHeight() };
}
