/*
 * Turns option texts into typed values, giving nothing unless the whole text is valid. Numbers go
 * through std::from_chars; auto-walk speeds and units, key ranges and scales are checked against
 * fixed lists and bounds.
 */
#include "OptionValues.h"

#include "processor/NamedScales.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace optionvalues
{
namespace
{
    // from_chars skips no spaces and takes no plus sign. Since it must also consume every byte, "
    // 12", "+12" and "12x" are refused. Out-of-range values come back as an error, and an empty
    // text is refused explicitly.
    template <typename Number>
    std::optional<Number> parseWhole (const juce::String& text)
    {
        const auto utf8 = text.toStdString();
        Number value {};
        const auto* end = utf8.data() + utf8.size();
        const auto [stop, error] = std::from_chars (utf8.data(), end, value);

        if (utf8.empty() || error != std::errc() || stop != end)
            return std::nullopt;

        return value;
    }
} // namespace

std::optional<int> wholeNumber (const juce::String& text)
{
    return parseWhole<int> (text);
}

std::optional<double> number (const juce::String& text)
{
    const auto value = parseWhole<double> (text);
    // from_chars accepts "inf" and "nan", so non-finite results are refused here.
    return value && std::isfinite (*value) ? value : std::nullopt;
}

std::optional<RenderOptions::AutoWalk> autoWalk (const juce::String& text)
{
    if (text == "off")
        return RenderOptions::AutoWalk { false, 3, 0 };

    constexpr std::array<int, 6> noteValues { 1, 2, 4, 8, 16, 32 };
    constexpr std::array<const char*, 3> units { "straight", "dotted", "triplet" };

    const auto speedText = text.upToFirstOccurrenceOf (":", false, false);
    // Speed and unit are kept as indices into these lists: "8:dotted" gives speed 3 and unit 1.
    // Without a colon, the unit is straight.
    const auto unitText = text.contains (":") ? text.fromFirstOccurrenceOf (":", false, false) : juce::String (units[0]);

    const auto noteValue = wholeNumber (speedText);
    const auto speed = noteValue ? std::find (noteValues.begin(), noteValues.end(), *noteValue) : noteValues.end();
    const auto unit = std::find_if (units.begin(), units.end(), [&] (const char* name) { return unitText == name; });

    if (speed == noteValues.end() || unit == units.end())
        return std::nullopt;

    return RenderOptions::AutoWalk { true, (int) (speed - noteValues.begin()), (int) (unit - units.begin()) };
}

std::optional<RenderOptions::KeyRange> keyRange (const juce::String& text)
{
    if (! text.contains (":"))
        return std::nullopt;

    const auto low = wholeNumber (text.upToFirstOccurrenceOf (":", false, false));
    const auto high = wholeNumber (text.fromFirstOccurrenceOf (":", false, false));

    // Both ends are inclusive, so 60:60 is a single key.
    if (! low || ! high || *low < 0 || *high > 127 || *low > *high)
        return std::nullopt;

    return RenderOptions::KeyRange { *low, *high };
}

std::optional<keymap::PitchClassFlags> scale (const juce::String& text)
{
    keymap::PitchClassFlags flags {};

    // A text exactly as long as the flag set and made only of 0s and 1s is read character by
    // character; any other text is tried as a scale name.
    if (text.length() == (int) flags.size() && text.containsOnly ("01"))
    {
        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = text[(int) i] == '1';

        return flags;
    }

    if (const auto named = scales::parse (text))
        return scales::keyMapOf (*named);

    return std::nullopt;
}

juce::String scaleNames()
{
    juce::StringArray names;

    for (const auto& s : scales::table)
        names.add (s.name);

    return names.joinIntoString (", ");
}
} // namespace optionvalues
