// zorbanel-render's own code path (read, play through the processor, write) over a dense hour
// of MIDI, reported as a multiple of real time (the "xRealTime" column).

#include "RenderJob.h"

#include <benchmark/benchmark.h>
#include <juce_audio_basics/juce_audio_basics.h>

#include <chrono>

namespace
{
constexpr int ticksPerQuarter = 480;
constexpr int sixteenth = ticksPerQuarter / 4;
constexpr double songSeconds = 3600.0;
constexpr int bars = (int) (songSeconds / 2.0); // 4/4 at 120 bpm: two seconds a bar

/** An hour at 120 bpm in which a walk key is struck every 16th: an anchor held for each bar and
    a step key on each of its other fifteen 16ths. */
juce::File denseHour()
{
    const auto file = juce::File (ZORBANEL_BENCH_HOME).getChildFile ("render/dense-hour.mid");
    constexpr int stepKeys[] { 62, 64, 59, 65 };
    juce::MidiMessageSequence keys;

    for (int bar = 0; bar < bars; ++bar)
    {
        const int start = bar * 16 * sixteenth;
        keys.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), start);

        for (int step = 1; step < 16; ++step)
        {
            const int on = start + step * sixteenth;
            keys.addEvent (juce::MidiMessage::noteOn (1, stepKeys[step % 4], (juce::uint8) 90), on);
            keys.addEvent (juce::MidiMessage::noteOff (1, stepKeys[step % 4]), on + sixteenth / 2);
        }

        keys.addEvent (juce::MidiMessage::noteOff (1, 60), start + 16 * sixteenth - 1);
    }

    juce::MidiMessageSequence tempo;
    tempo.addEvent (juce::MidiMessage::tempoMetaEvent (500000), 0);

    juce::MidiFile midi;
    midi.setTicksPerQuarterNote (ticksPerQuarter);
    midi.addTrack (tempo);
    midi.addTrack (keys);

    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    midi.writeTo (stream, 1);
    return file;
}

void renderDenseHour (benchmark::State& state, bool withTone)
{
    const auto folder = juce::File (ZORBANEL_BENCH_HOME).getChildFile ("render");

    RenderOptions options;
    options.input = denseHour();
    options.output = folder.getChildFile ("walked.mid");

    if (withTone)
        options.wav = folder.getChildFile ("walked.wav");

    using Clock = std::chrono::steady_clock;
    double busySeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = Clock::now();

        if (const auto result = runRender (options, {}); result.failed())
            state.SkipWithError (result.getErrorMessage().toRawUTF8());

        const double seconds = std::chrono::duration<double> (Clock::now() - start).count();
        state.SetIterationTime (seconds);
        busySeconds += seconds;
    }

    state.counters["xRealTime"] = (double) state.iterations() * songSeconds / busySeconds;

    // An hour of tone is more than a gigabyte: not left lying in the build tree.
    if (options.wav)
        options.wav->deleteFile();
}
} // namespace

BENCHMARK_CAPTURE (renderDenseHour, toMidi, false)->Unit (benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE (renderDenseHour, toMidiAndWav, true)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (2);
