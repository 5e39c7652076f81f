#pragma once

#include "processor/KeyMap.h"

#include <juce_core/juce_core.h>

#include <optional>

/** Named scales on a root: the key maps a player can pick by name instead of holding a chord.

    A key map has no root of its own (C major, D dorian and A natural minor are one key map),
    so a name is only a way to choose and to describe one.
*/
namespace scales
{
struct Scale
{
    const char* name;
    std::uint16_t steps; ///< bit n set: the scale has the note n semitones above its root
};

/** In the order menus list them and descriptions prefer them. */
inline constexpr std::array<Scale, 14> table { {
    { "Major", 0b101010110101 },
    { "Natural Minor", 0b010110101101 },
    { "Harmonic Minor", 0b100110101101 },
    { "Melodic Minor", 0b101010101101 },
    { "Dorian", 0b011010101101 },
    { "Phrygian", 0b010110101011 },
    { "Lydian", 0b101011010101 },
    { "Mixolydian", 0b011010110101 },
    { "Locrian", 0b010101101011 },
    { "Major Pentatonic", 0b001010010101 },
    { "Minor Pentatonic", 0b010010101001 },
    { "Blues", 0b010011101001 },
    { "Whole Tone", 0b010101010101 },
    { "Chromatic", 0b111111111111 },
} };

/** A scale of the table on a root pitch class (C = 0). */
struct Choice
{
    int scale = 0;
    int root = 0;

    bool operator== (const Choice&) const = default;
};

keymap::PitchClassFlags keyMapOf (Choice) noexcept;

/** The first choice whose key map equals the given one, trying the table's scales in order,
    each on the roots from C up; none for a key map no scale makes. */
std::optional<Choice> firstMatch (const keymap::PitchClassFlags&) noexcept;

/** The name a user reads: "C Major", "F# Blues". */
juce::String nameOf (Choice);

/** Root names with sharps, C = 0. */
juce::String rootName (int root);

/** Reads "A harmonic minor", "F# major pentatonic", "Bb blues": a root (sharps and flats
    accepted) and a scale's name, in any case and spacing. */
std::optional<Choice> parse (const juce::String& text);

/** Index of the scale with this exact name, for saved states. */
std::optional<int> indexOf (const juce::String& name);
} // namespace scales
