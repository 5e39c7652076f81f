/*
 * Converts parsed JSON values to int and float, mapping NaN to 0 and clamping out-of-range values
 * before the cast.
 */
#include "ui/JsonRead.h"

#include <cmath>
#include <limits>

namespace jsonread
{
bool isObject (const juce::var& value)
{
    return value.getDynamicObject() != nullptr;
}

int toInt (const juce::var& value)
{
    if (value.isInt())
        return (int) value;

    // Anything else goes through double first, so 3e10 saturates to the int maximum and -2.7
    // truncates to -2.
    const auto number = (double) value;

    if (std::isnan (number))
        return 0;

    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(),
                               (double) std::numeric_limits<int>::max(),
                               std::trunc (number));
}

float toFloat (const juce::var& value)
{
    const auto number = (double) value;

    if (std::isnan (number))
        return 0.0f;

    constexpr auto largest = (double) std::numeric_limits<float>::max();
    return (float) juce::jlimit (-largest, largest, number);
}
} // namespace jsonread
