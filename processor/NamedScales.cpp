/*
 * Converts between scale choices, key maps and text. keyMapOf lays a scale's step bits over a root
 * to get pitch-class flags. firstMatch searches every scale and root for a given map. parse splits
 * normalised text into a root token and a scale name, and matches the name against the table's
 * names normalised the same way.
 */
#include "processor/NamedScales.h"

namespace scales
{
namespace
{
    constexpr std::array<const char*, 12> rootNames { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    std::optional<int> parseRoot (const juce::String& token)
    {
        static constexpr const char* naturals = "CDEFGAB";
        constexpr int naturalPitches[] { 0, 2, 4, 5, 7, 9, 11 };

        if (token.isEmpty())
            return {};

        // The letter is matched in upper case; its index in naturals picks its natural pitch.
        const int letter = juce::String (naturals).indexOfChar (juce::CharacterFunctions::toUpperCase (token[0]));

        if (letter < 0)
            return {};

        int pitch = naturalPitches[letter];
        const auto accidentals = token.substring (1);

        for (auto c : accidentals)
        {
            // Each sign moves one semitone, so several may follow. "Cb" reaches -1 and is wrapped
            // to 11 below. After the letter, a 'b' or 'B' is a flat, so "bb" reads as B flat.
            if (c == '#' || c == 0x266f) // ♯
                ++pitch;
            else if (c == 'b' || c == 'B' || c == 0x266d) // ♭
                --pitch;
            else
                return {};
        }

        return keymap::pitchClass (pitch);
    }

    /** Lower case, with every run of blanks one space and none at the ends. */
    juce::String normalised (const juce::String& text)
    {
        juce::String result;
        bool blank = false;

        // Trimming first means a blank run only ever falls between two words.
        for (auto c : text.toLowerCase().trim())
        {
            if (juce::CharacterFunctions::isWhitespace (c))
            {
                blank = true;
                continue;
            }

            if (blank)
                result << ' ';

            result << juce::String::charToString (c);
            blank = false;
        }

        return result;
    }
} // namespace

keymap::PitchClassFlags keyMapOf (Choice choice) noexcept
{
    keymap::PitchClassFlags flags {};
    // An out-of-range scale index is clamped to the first or last scale.
    const auto steps = table[(size_t) juce::jlimit (0, (int) table.size() - 1, choice.scale)].steps;

    for (int step = 0; step < 12; ++step)
        if ((steps >> step) & 1)
            flags[(size_t) keymap::pitchClass (choice.root + step)] = true;

    return flags;
}

std::optional<Choice> firstMatch (const keymap::PitchClassFlags& flags) noexcept
{
    // Scales are tried before roots, so a C major map reports Major on C rather than Natural Minor
    // on A.
    for (int scale = 0; scale < (int) table.size(); ++scale)
        for (int root = 0; root < 12; ++root)
            if (keyMapOf ({ scale, root }) == flags)
                return Choice { scale, root };

    return {};
}

juce::String rootName (int root)
{
    return rootNames[(size_t) keymap::pitchClass (root)];
}

juce::String nameOf (Choice choice)
{
    return rootName (choice.root) + " " + table[(size_t) juce::jlimit (0, (int) table.size() - 1, choice.scale)].name;
}

std::optional<int> indexOf (const juce::String& name)
{
    for (int i = 0; i < (int) table.size(); ++i)
        if (name == table[(size_t) i].name)
            return i;

    return {};
}

std::optional<Choice> parse (const juce::String& text)
{
    const auto words = normalised (text);
    // Text with no space becomes the root token alone with an empty scale name, which matches no
    // table entry.
    const auto root = parseRoot (words.upToFirstOccurrenceOf (" ", false, false));

    if (! root.has_value())
        return {};

    const auto scaleName = words.fromFirstOccurrenceOf (" ", false, false);

    // Both sides are normalised, so "harmonic   MINOR" matches "Harmonic Minor".
    for (int i = 0; i < (int) table.size(); ++i)
        if (scaleName == normalised (table[(size_t) i].name))
            return Choice { i, *root };

    return {};
}
} // namespace scales
