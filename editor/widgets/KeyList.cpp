/*
 * Turns the layout's keyboard element into piano keys. Each named child's name is matched against
 * a note-name prefix plus an octave number to get its note. Each matching child becomes a PianoKey
 * whose bounds are shifted by the view margins, with its label and shadow copied over.
 * viewBoundsAround gives the view rectangle that those margins assume.
 */
#include "editor/widgets/KeyList.h"

#include "ui/FigmaElement.h"

namespace
{
struct KeyPrefix
{
    const char* text;
    int pitchClass;
};

// Sharps first, so that "csharp0" is not read as "c" followed by "sharp0".
constexpr KeyPrefix prefixes[] = { { "csharp", 1 }, { "dsharp", 3 }, { "fsharp", 6 }, { "gsharp", 8 },
                                   { "asharp", 10 }, { "c", 0 },     { "d", 2 },      { "e", 4 },
                                   { "f", 5 },       { "g", 7 },     { "a", 9 },      { "b", 11 } };

constexpr int lowestNote = 24; // octave 0 of the layout starts at C1
// Caps the octave digits so that getIntValue and the note arithmetic stay within int.
constexpr int maxOctaveDigits = 6;

PianoKey keyFor (const FigmaElement& element, int note)
{
    PianoKey key;
    key.noteNumber = note;
    // Black is decided by the name alone: any name containing "sharp" is a black key.
    key.isBlack = element.name.contains ("sharp");
    // Shifted by the margins because the keyboard view begins sideMargin left of the element and
    // topMargin above it.
    key.bounds = element.layoutRect.translated ((float) keylist::sideMargin, (float) keylist::topMargin);

    if (element.hasTextBox)
    {
        const auto box = element.textBox.toFloat();
        // Key labels are dynamic text, which runs to the element's right edge; the box's own
        // width is 0 in the layout and would hide the label.
        const auto width = element.dynamicText ? (float) (element.layoutBounds.getWidth() - element.textBox.getX())
                                               : box.getWidth();
        key.hasLabel = true;
        key.label = element.textContent;
        key.labelFontSize = element.fontSize;
        // A negative width, when the box starts past the element's right edge, is clamped to 0.
        key.labelBounds = box.withWidth (juce::jmax (0.0f, width));
        key.labelColour = element.textColour;
        key.labelLetterSpacing = element.letterSpacing;
    }

    if (element.hasShadow)
    {
        key.hasShadow = true;
        key.shadow = element.shadow;
    }

    return key;
}
} // namespace

namespace keylist
{
int noteForKeyName (const juce::String& name)
{
    for (const auto& prefix : prefixes)
    {
        if (! name.startsWith (prefix.text))
            continue;

        // The rest of the name must be digits only. For example, "asharp5" gives 10 + 12·5 + 24 =
        // 94, while "c" alone or "cx1" matches nothing here, and the loop goes on to later
        // prefixes and finally returns -1.
        const auto octave = name.substring ((int) std::strlen (prefix.text));

        if (octave.isNotEmpty() && octave.length() <= maxOctaveDigits && octave.containsOnly ("0123456789"))
            return prefix.pitchClass + 12 * octave.getIntValue() + lowestNote;
    }

    return -1;
}

std::vector<PianoKey> keysFromLayout (const FigmaElement& keyboardElement)
{
    std::vector<PianoKey> keys;

    for (auto* child : keyboardElement.getChildren())
    {
        // Children that are not FigmaElements or have no name are skipped; names that are not keys
        // give -1 and are dropped.
        const auto* element = dynamic_cast<const FigmaElement*> (child);

        if (element == nullptr || element->name.isEmpty())
            continue;

        if (const auto note = noteForKeyName (element->name); note >= 0)
            keys.push_back (keyFor (*element, note));
    }

    return keys;
}

juce::Rectangle<int> viewBoundsAround (const FigmaElement& keyboardElement)
{
    const auto area = keyboardElement.layoutBounds;
    // Grows the area by sideMargin on each side and by topMargin above only; the bottom stays at
    // the element's bottom.
    return { area.getX() - sideMargin, area.getY() - topMargin, area.getWidth() + 2 * sideMargin,
             area.getHeight() + topMargin };
}
} // namespace keylist
