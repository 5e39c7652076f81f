#include "editor/PluginEditor.h"
#include "editor/fixture/WalkScene.h"
#include "support/MessagePump.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
using Clock = std::chrono::steady_clock;

/** A prepared processor, as a host has it before it opens the window. */
struct PreparedProcessor
{
    PreparedProcessor()
    {
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);
    }

    PluginProcessor processor;
};

juce::Image paintWindow (PluginEditor& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    editor.paintEntireComponent (g, false);
    return image;
}

/** From the host's createEditor to the first picture of the whole window at 800 × 414: fonts,
    theme, layout, sprites, wiring and one full paint. */
void openToFirstPaint (benchmark::State& state)
{
    PreparedProcessor rig;
    rig.processor.settings.setWindowWidth (800);

    for (auto _ : state)
    {
        const auto start = Clock::now();
        {
            std::unique_ptr<juce::AudioProcessorEditor> editor (rig.processor.createEditor());
            benchmark::DoNotOptimize (paintWindow (*static_cast<PluginEditor*> (editor.get())));
            state.SetIterationTime (std::chrono::duration<double> (Clock::now() - start).count());
        }
        pumpPendingMessages(); // the backdrop requests of the closed window
    }
}

/** A full repaint of the window at 1200 × 621 in the middle of a walk: held keys, anchor, the
    gliding cursor and its trail, the lit indicator and the glow; backdrops and effect caches
    made by earlier paints, as on screen. */
void repaintDuringWalk (benchmark::State& state)
{
    PreparedProcessor rig;
    rig.processor.settings.setWindowWidth (1200);
    rig.processor.synthEnabled = true;
    PluginEditor editor (rig.processor);
    showWalkInProgress (rig.processor, editor);

    for (int i = 0; i < 2; ++i)
    {
        paintWindow (editor);
        pumpPendingMessages();
    }

    for (auto _ : state)
        benchmark::DoNotOptimize (paintWindow (editor));
}

/** The 33 ms timer of an open window while nothing happens, as a share of one core. */
void idleTimer (benchmark::State& state)
{
    PreparedProcessor rig;
    PluginEditor editor (rig.processor);
    editor.stopFrameClock();
    editor.poll();
    double busySeconds = 0.0;

    for (auto _ : state)
    {
        const auto start = Clock::now();
        editor.poll();
        const auto seconds = std::chrono::duration<double> (Clock::now() - start).count();
        state.SetIterationTime (seconds);
        busySeconds += seconds;
    }

    constexpr double ticksPerSecond = 1000.0 / 33.0;
    state.counters["core%"] = busySeconds / (double) state.iterations() * ticksPerSecond * 100.0;
}
} // namespace

BENCHMARK (openToFirstPaint)->Unit (benchmark::kMillisecond)->UseManualTime()->Iterations (10);
BENCHMARK (repaintDuringWalk)->Unit (benchmark::kMillisecond);
BENCHMARK (idleTimer)->Unit (benchmark::kMicrosecond)->UseManualTime();
