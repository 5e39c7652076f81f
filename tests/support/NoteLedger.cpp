#include "support/NoteLedger.h"

void NoteLedger::add (const juce::MidiMessage& message)
{
    if (! message.isNoteOnOrOff())
        return;

    auto& count = counts[(size_t) message.getChannel() - 1][(size_t) message.getNoteNumber()];

    if (message.isNoteOn())
        ++count;
    else if (count > 0)
        --count;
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
