#include "processor/ToneSchedule.h"

void ToneSchedule::add (Event event) noexcept
{
    latestPosition = juce::jmax (latestPosition, event.position);

    if (count < capacity)
    {
        events[(size_t) count++] = event;
        return;
    }

    // Applied at once, an event would overtake the queue: a legato note-off, queued after the
    // note-on it ends, would run first and leave that note sounding. An ending instead takes the
    // last place as an all-notes-off after every event seen, which also covers the one it
    // replaces; a start is dropped.
    if (event.kind != Kind::noteOn)
        events.back() = { latestPosition, Kind::allNotesOff };
}

void ToneSchedule::apply (ToneSynthesiser& synth, const Event& event) noexcept
{
    switch (event.kind)
    {
        case Kind::noteOn:      synth.noteOn (event.note, event.velocity); break;
        case Kind::noteOff:     synth.noteOff (event.note); break;
        case Kind::allNotesOff: synth.allNotesOff (true); break;
    }
}

void ToneSchedule::sortByPosition() noexcept
{
    // Insertion sort: stable, so calls at one position keep their order (a note-off before the
    // note-on that follows it), and the events arrive almost sorted.
    for (int i = 1; i < count; ++i)
    {
        const auto event = events[(size_t) i];
        int j = i;

        for (; j > 0 && events[(size_t) j - 1].position > event.position; --j)
            events[(size_t) j] = events[(size_t) j - 1];

        events[(size_t) j] = event;
    }
}

void ToneSchedule::render (ToneSynthesiser& synth, juce::AudioBuffer<float>& buffer, int numSamples) noexcept
{
    sortByPosition();

    int rendered = 0;

    for (int i = 0; i < count; ++i)
    {
        const int position = juce::jlimit (0, numSamples, events[(size_t) i].position);

        if (position > rendered)
        {
            synth.advanceVoices (buffer, rendered, position - rendered);
            rendered = position;
        }

        apply (synth, events[(size_t) i]);
    }

    if (numSamples > rendered)
        synth.advanceVoices (buffer, rendered, numSamples - rendered);

    synth.finishVoices (buffer);

    clear();
}
