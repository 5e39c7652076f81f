#include "support/NoteLedger.h"

void NoteLedger::add (const juce::MidiMessage& message)
{
    // Meta events and system messages carry no channel and end no note.
    if (message.getChannel() == 0)
        return;

    const auto channel = (size_t) message.getChannel() - 1;

    // All-notes-off and all-sound-off end every note of the channel downstream; a note-off that
    // follows for one of them is redundant, not an orphan.
    if (message.isAllNotesOff() || message.isAllSoundOff())
    {
        for (size_t note = 0; note < 128; ++note)
        {
            silenced[channel][note] += counts[channel][note];
            counts[channel][note] = 0;
        }

        return;
    }

    if (! message.isNoteOnOrOff())
        return;

    const auto note = (size_t) message.getNoteNumber();
    auto& count = counts[channel][note];

    if (message.isNoteOn())
    {
        if (count > 0)
            ++doubled;

        ++count;

        // A new note-on takes the place of an ended note: a stray note-off is an orphan again.
        silenced[channel][note] = 0;
    }
    else if (count > 0)
        --count;
    else if (silenced[channel][note] > 0)
        --silenced[channel][note];
    else
        ++orphans;
}

std::vector<std::string> NoteLedger::sounding() const
{
    std::vector<std::string> result;

    for (size_t channel = 0; channel < counts.size(); ++channel)
        for (size_t note = 0; note < counts[channel].size(); ++note)
            if (counts[channel][note] > 0)
                result.push_back (std::to_string (channel + 1) + ":" + std::to_string (note));

    return result;
}

std::string NoteLedger::problems() const
{
    std::string text;

    if (const auto left = sounding(); ! left.empty())
        text += std::to_string (left.size()) + " notes left sounding (" + left.front() + " …); ";

    if (doubled > 0)
        text += std::to_string (doubled) + " note-ons for a sounding note; ";

    if (orphans > 0)
        text += std::to_string (orphans) + " note-offs for a note not sounding; ";

    return text;
}
