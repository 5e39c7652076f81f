// The processor under everything a host sends, each call marked as the audio thread's. In the
// real-time sanitizer stage these programs carry LLVM's RealtimeSanitizer, which stops the run at
// the first allocation, lock or system call inside a call; elsewhere they check the output only.

#include "support/HostTraffic.h"
#include "support/TestPlayHead.h"

#include "processor/PluginProcessor.h"
#include "realtime/RealtimeStretch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
constexpr int blocksPerSession = 400;
// A fixed seed draws the same traffic on every run.
constexpr juce::int64 seed = 20261214;

/** What the drawn traffic held, to show that it holds everything a host may send. */
struct Seen
{
    std::set<int> kinds, channels, blockSizes;
    std::set<double> sampleRates;
    int smallestSysEx = std::numeric_limits<int>::max(), largestSysEx = 0;
    int starts = 0, stops = 0, countIns = 0, loopJumps = 0, tempoChanges = 0, automations = 0, learnArmings = 0;
    std::set<bool> bypassed, toneOn;

    // Records one drawn block; `before` holds the previous block's position, so transport changes
    // are counted as transitions.
    void add (const HostTraffic::Session& session, const HostTraffic::Block& block, const HostTraffic::Block& before)
    {
        sampleRates.insert (session.sampleRate);
        blockSizes.insert (block.numSamples);
        bypassed.insert (block.bypassed);
        toneOn.insert (block.toneOn);
        automations += (int) block.automation.size();
        learnArmings += block.armMidiLearn ? 1 : 0;

        for (const auto event : block.midi)
        {
            const auto message = event.getMessage();

            if (message.isSysEx())
            {
                smallestSysEx = std::min (smallestSysEx, event.numBytes);
                largestSysEx = std::max (largestSysEx, event.numBytes);
            }
            else
            {
                // The high nibble of the status byte gives the message kind regardless of channel.
                kinds.insert (event.data[0] & 0xf0);
                channels.insert (message.getChannel());
            }
        }

        const auto wasPlaying = before.position.getIsPlaying(), playing = block.position.getIsPlaying();
        const auto ppq = block.position.getPpqPosition().orFallback (0.0);
        starts += playing && ! wasPlaying ? 1 : 0;
        stops += wasPlaying && ! playing ? 1 : 0;
        // A count-in is a start at a negative ppq; a loop jump is a backward ppq step while
        // playing.
        countIns += playing && ! wasPlaying && ppq < 0.0 ? 1 : 0;
        loopJumps += playing && wasPlaying && ppq < before.position.getPpqPosition().orFallback (0.0) ? 1 : 0;
        tempoChanges += block.position.getBpm() != before.position.getBpm() ? 1 : 0;
    }
};

/** Every block of every session, drawn in turn; the callback gets the session and the block. */
template <typename Callback>
void drawAll (int numParameters, Callback&& callback)
{
    for (const auto& session : HostTraffic::sessions())
    {
        // Adding the rate and block size to the seed gives each session its own reproducible
        // stream.
        HostTraffic traffic (session, numParameters, seed + (juce::int64) session.sampleRate + session.maxBlockSize);
        HostTraffic::Block block;
        block.midi.ensureSize (HostTraffic::hostMidiBufferBytes);
        callback (session, traffic, block);
    }
}
} // namespace

TEST (HostTraffic, HoldsEverythingAHostSends)
{
    Seen seen;

    drawAll (3, [&] (const HostTraffic::Session& session, HostTraffic& traffic, HostTraffic::Block& block)
    {
        // The first block is compared against a default-constructed position.
        HostTraffic::Block before;

        for (int b = 0; b < blocksPerSession; ++b)
        {
            traffic.next (block);
            seen.add (session, block, before);
            before.position = block.position;
        }
    });

    // These are all seven channel-voice kinds; SysEx is tracked by size instead.
    EXPECT_EQ (seen.kinds, (std::set<int> { 0x80, 0x90, 0xa0, 0xb0, 0xc0, 0xd0, 0xe0 }));
    EXPECT_GE (seen.channels.size(), 4u);
    EXPECT_EQ (seen.smallestSysEx, HostTraffic::smallestSysEx);
    EXPECT_EQ (seen.largestSysEx, HostTraffic::largestSysEx);
    EXPECT_EQ (*seen.blockSizes.begin(), 1);
    EXPECT_EQ (*seen.blockSizes.rbegin(), 8192);
    EXPECT_EQ (*seen.sampleRates.begin(), 22050.0);
    EXPECT_EQ (*seen.sampleRates.rbegin(), 192000.0);
    EXPECT_EQ (seen.bypassed.size(), 2u);
    EXPECT_EQ (seen.toneOn.size(), 2u);

    for (const auto& [what, count] : { std::pair { "starts", seen.starts }, { "stops", seen.stops }, { "count-ins", seen.countIns },
                                       { "loop jumps", seen.loopJumps }, { "tempo changes", seen.tempoChanges },
                                       { "automation", seen.automations }, { "MIDI learn", seen.learnArmings } })
        EXPECT_GT (count, 0) << what;
}

TEST (ProcessorUnderHostTraffic, EveryCallAsTheAudioThreadMakesIt)
{
    PluginProcessor processor;
    TestPlayHead playHead;
    processor.setPlayHead (&playHead);
    const auto& parameters = processor.getParameters();
    // Sized for the largest block size, 8192, that the first test shows the traffic reaching.
    juce::AudioBuffer<float> storage (2, 8192);
    int blocks = 0;

    drawAll (parameters.size(), [&] (const HostTraffic::Session& session, HostTraffic& traffic, HostTraffic::Block& block)
    {
        // Each session sets the rate and block size, prepares, and releases resources at the end,
        // as a host does.
        processor.setRateAndBufferSizeDetails (session.sampleRate, session.maxBlockSize);
        processor.prepareToPlay (session.sampleRate, session.maxBlockSize);

        for (int b = 0; b < blocksPerSession; ++b, ++blocks)
        {
            traffic.next (block);
            playHead.position = block.position;
            processor.synthEnabled = block.toneOn;
            if (block.armMidiLearn)
                processor.midiLearnArmed = true;

            // Points into the preallocated storage rather than allocating a new buffer for each
            // block.
            juce::AudioBuffer<float> audio (storage.getArrayOfWritePointers(), 2, block.numSamples);
            audio.clear();

            {
                // Everything in this scope runs as the audio thread, including the parameter
                // writes.
                const RealtimeStretch audioThread;

                // Host automation reaches the processor on the audio thread, before the block.
                for (const auto& [index, value] : block.automation)
                    parameters[index]->setValue (value);

                if (block.bypassed)
                    processor.processBlockBypassed (audio, block.midi);
                else
                    processor.processBlock (audio, block.midi);
            }

            // The finite-sample check runs outside the audio-thread scope.
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < block.numSamples; ++i)
                    ASSERT_TRUE (std::isfinite (audio.getSample (channel, i))) << "block " << blocks;
        }

        processor.releaseResources();
    });
}
