/*
 * Converts each event's tick to a sample once, then steps through the play length in blocks cut at
 * the block size, at the end and at each tempo change. Each block's events go to the processor
 * with offsets from the block's start. Whatever the processor leaves in the MIDI buffer is turned
 * back into ticks and appended to the sent sequence. After each block the audio and progress
 * callbacks run, and either can end the run with a failed result.
 */
#include "Renderer.h"

#include "processor/SineSynth.h"
#include "realtime/RealtimeStretch.h"

#include <algorithm>
#include <cmath>

namespace
{
// Progress is asked on the first block and then on every 256th: blocks 0, 256, 512 and so on.
constexpr int blocksBetweenProgressReports = 256;
// Space is reserved before the first block, so a block's events normally fit without growing the
// buffer.
constexpr size_t inputBufferBytes = 16 * 1024;

// One sample per event, in the order of song.events, so play can advance one index through both
// vectors together.
std::vector<juce::int64> eventSamples (const Song& song, const Timeline& timeline)
{
    std::vector<juce::int64> samples;
    samples.reserve (song.events.size());

    for (const auto& event : song.events)
        samples.push_back (timeline.sampleAtTick (event.tick));

    return samples;
}
} // namespace

// The end tick's sample, plus the release time rounded to whole samples at the processor's rate,
// plus the processor's overlapSamples.
juce::int64 playLength (const Song& song, const Timeline& timeline, const PluginProcessor& processor)
{
    const auto fadeOut = std::llround (SineVoice::releaseSeconds * processor.getSampleRate());
    return timeline.sampleAtTick (song.endTick) + fadeOut + processor.overlapSamples;
}

juce::Result play (PluginProcessor& processor, FilePlayHead& playHead, const Song& song, const Timeline& timeline,
                   const Playback& playback, juce::MidiMessageSequence& sent)
{
    const auto samples = eventSamples (song, timeline);
    size_t next = 0;

    juce::AudioBuffer<float> storage (processor.getTotalNumOutputChannels(), playback.blockSize);
    juce::MidiBuffer midi;
    midi.ensureSize (inputBufferBytes);

    // blocks counts the loop's passes, for progress only. start jumps to each block's end, so
    // blocks can be shorter than blockSize.
    for (juce::int64 start = 0, blocks = 0; start < playback.lengthInSamples; ++blocks)
    {
        // With blockSize 512, a tempo change first heard at sample 1000 and start 512, end is
        // min(1024, length, 1000) = 1000, and the next block begins at the change.
        const auto end = std::min ({ start + playback.blockSize, playback.lengthInSamples, timeline.nextTempoChangeAfter (start) });

        midi.clear();

        // The cursor only moves forward, so each event is sent once, in the first block whose end
        // lies beyond its sample.
        for (; next < samples.size() && samples[next] < end; ++next)
            midi.addEvent (song.events[next].message, (int) (samples[next] - start));

        // Wraps storage's channel pointers at this block's length, so no audio memory is allocated
        // per block.
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), storage.getNumChannels(), (int) (end - start));
        // Set before processing, so the processor reads this block's position.
        playHead.moveTo (start);
        {
            const RealtimeStretch audioThread;
            processor.processBlock (block, midi);
        }

        // The buffer now holds what the processor left there. Each position is made absolute and
        // then rounded to the nearest tick.
        for (const auto event : midi)
        {
            auto message = event.getMessage();
            message.setTimeStamp ((double) timeline.tickAtSample (start + event.samplePosition));
            sent.addEvent (message);
        }

        if (playback.audio)
            if (auto result = playback.audio (block); result.failed())
                return result;

        // The fraction is taken at the block's start, so the first report is 0.
        if (playback.progress && blocks % blocksBetweenProgressReports == 0
            && ! playback.progress ((double) start / (double) playback.lengthInSamples))
            return juce::Result::fail ("interrupted");

        start = end;
    }

    return juce::Result::ok();
}
