// processBlock cost per block, as time and as a share of the block's real-time duration
// (the "rt%" column).

#include "processor/PluginProcessor.h"
#include "support/TestPlayHead.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
constexpr double sampleRate = 48000.0;

enum class Scenario
{
    idle,
    walkEvents,
    autoWalk,
    toneVoices
};

/** A prepared processor and the input the scenario feeds it every block. */
struct Rig
{
    Rig (Scenario scenario, int blockSize) : audio (2, blockSize)
    {
        processor.setPlayHead (&playHead);
        processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
        processor.prepareToPlay (sampleRate, blockSize);
        processor.synthEnabled = scenario == Scenario::toneVoices;
        playHead.play (0.0, 120.0);
        midi.ensureSize (16 * 1024);

        if (scenario == Scenario::autoWalk)
        {
            processor.autoWalkEnabled = true;
            *processor.autoWalkSpeedParam = 5;
            *processor.autoWalkUnitParam = 2;
            playHead.play (0.0, 300.0);
            sendOnce ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), juce::MidiMessage::noteOn (1, 64, (juce::uint8) 100) });
        }

        // Walked notes replace each other, so sixteen sounding tones are started directly, after
        // the first block (whose transport start resets the walk and releases the tone).
        if (scenario == Scenario::toneVoices)
        {
            sendOnce ({});

            for (int note = 48; note < 64; ++note)
                processor.synth.noteOn (note, 0.8f);
        }

        // Eight walk events spread over the block: steps pressed and released around a held anchor.
        if (scenario == Scenario::walkEvents)
        {
            sendOnce ({ juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100) });

            for (int i = 0; i < 8; ++i)
            {
                const int position = i * blockSize / 8;
                const int key = 62 + (i / 2) * 2;
                walkInput.addEvent (i % 2 == 0 ? juce::MidiMessage::noteOn (1, key, (juce::uint8) 90)
                                               : juce::MidiMessage::noteOff (1, key),
                                    position);
            }
        }
    }

    void sendOnce (std::initializer_list<juce::MidiMessage> messages)
    {
        midi.clear();

        for (const auto& m : messages)
            midi.addEvent (m, 0);

        processor.processBlock (audio, midi);
    }

    /** The host's part: filling the block's MIDI and moving the play head on. Not timed. */
    void prepareBlock()
    {
        midi.clear();
        midi.addEvents (walkInput, 0, -1, 0);
        playHead.advance (audio.getNumSamples(), sampleRate);
    }

    PluginProcessor processor;
    TestPlayHead playHead;
    juce::AudioBuffer<float> audio;
    juce::MidiBuffer midi, walkInput;
};

void processBlock (benchmark::State& state, Scenario scenario)
{
    const auto blockSize = (int) state.range (0);
    Rig rig (scenario, blockSize);

    using Clock = std::chrono::steady_clock;
    double busySeconds = 0.0;

    for (auto _ : state)
    {
        rig.prepareBlock();
        const auto start = Clock::now();
        rig.processor.processBlock (rig.audio, rig.midi);
        benchmark::DoNotOptimize (rig.audio.getReadPointer (0));
        const double seconds = std::chrono::duration<double> (Clock::now() - start).count();
        state.SetIterationTime (seconds);
        busySeconds += seconds;
    }

    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    state.counters["rt%"] = busySeconds / audioSeconds * 100.0;
}

void blockSizes (benchmark::internal::Benchmark* b)
{
    b->Arg (64)->Arg (128)->Arg (512)->UseManualTime();
}
} // namespace

BENCHMARK_CAPTURE (processBlock, idle, Scenario::idle)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, eightWalkEvents, Scenario::walkEvents)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, autoWalk32ndTriplets300Bpm, Scenario::autoWalk)->Apply (blockSizes);
BENCHMARK_CAPTURE (processBlock, sixteenToneVoices, Scenario::toneVoices)->Apply (blockSizes);
