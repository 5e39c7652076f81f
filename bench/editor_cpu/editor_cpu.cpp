// Hosts the built VST3 as a DAW does and measures what its open editor costs the process while
// the message loop runs: process CPU time (user + system) per second of wall time.
//
//   editor_cpu none|WIDTH idle|walk|walk-tone-off SECONDS
//
// An audio thread calls processBlock 100 times a second (480 samples at 48 kHz), with the test
// tone on except in "walk-tone-off". "walk" holds C4 as the anchor and presses a new step key
// every 250 ms, alternating up and down, so the cursor glides, the trail fades, the direction
// indicators flash and the glow behind the test-tone button pulses; "walk-tone-off" walks the
// same with the tone off, so the glow stays dark. "idle" sends nothing. "none" opens no editor:
// the host's own cost, to subtract. Prints one number: CPU milliseconds per second, that is
// tenths of a percent of one core.

#include "editor/fixture/IgnoreXErrors.h"
#include "host/HostedPlugin.h"
#include "support/MessagePump.h"

#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 480; // 100 blocks a second
constexpr auto blockPeriod = std::chrono::milliseconds (10);
constexpr int blocksPerStep = 25; // a step every 250 ms
constexpr int warmUpMs = 1500;    // caches filled, fonts loaded, the first glides drawn

/** Step keys around the anchor: up 2, down 3, up 3, down 2 enabled keys of C major, so the walk
    comes back to where it started every four steps. */
constexpr int anchorKey = 60;
constexpr int stepKeys[] = { 64, 55, 65, 57 };

double cpuSeconds()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto seconds = [] (const timeval& t) { return (double) t.tv_sec + (double) t.tv_usec * 1.0e-6; };
    return seconds (usage.ru_utime) + seconds (usage.ru_stime);
}

/** The host's audio thread: blocks at a steady 10 ms pace, whatever the message thread does. */
class AudioThread
{
public:
    AudioThread (juce::AudioPluginInstance& p, bool walkRequested) : plugin (p), walk (walkRequested)
    {
        worker = std::thread ([this] { run(); });
    }

    ~AudioThread()
    {
        stop = true;
        worker.join();
    }

private:
    void fill (juce::MidiBuffer& midi, long block) const
    {
        midi.clear();

        if (! walk)
            return;

        if (block == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, anchorKey, (juce::uint8) 100), 0);

        if (block % blocksPerStep != 0)
            return;

        const auto step = block / blocksPerStep;
        constexpr auto numKeys = (long) std::size (stepKeys);

        if (step > 0)
            midi.addEvent (juce::MidiMessage::noteOff (1, stepKeys[(step - 1) % numKeys]), 1);

        midi.addEvent (juce::MidiMessage::noteOn (1, stepKeys[step % numKeys], (juce::uint8) 90), 2);
    }

    void run()
    {
        juce::AudioBuffer<float> audio (juce::jmax (2, plugin.getTotalNumOutputChannels()), blockSize);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);
        auto next = std::chrono::steady_clock::now();

        for (long block = 0; ! stop; ++block)
        {
            fill (midi, block);
            audio.clear();
            plugin.processBlock (audio, midi);
            next += blockPeriod;
            std::this_thread::sleep_until (next);
        }
    }

    juce::AudioPluginInstance& plugin;
    const bool walk;
    std::atomic<bool> stop { false };
    std::thread worker;
};

/** Runs the message loop for a while, as a host's main loop does. */
void runMessageLoop (int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + milliseconds;

    while (juce::Time::getMillisecondCounterHiRes() < end)
        juce::dispatchNextMessageOnSystemQueue (false);
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: editor_cpu none|WIDTH idle|walk|walk-tone-off SECONDS\n";
        return 2;
    }

    const juce::String windowArg (argv[1]);
    const bool withEditor = windowArg != "none";
    const int width = withEditor ? windowArg.getIntValue() : 0;
    const juce::String mode (argv[2]);
    const bool walk = mode.startsWith ("walk");
    const bool tone = mode != "walk-tone-off";
    const int seconds = juce::jmax (1, juce::String (argv[3]).getIntValue());

    juce::ScopedJuceInitialiser_GUI juce;
    ignoreXErrors();

    auto plugin = HostedPlugin::loadVst3();

    if (plugin == nullptr)
    {
        std::cerr << "cannot load the VST3\n";
        return 1;
    }

    HostedPlugin::applyVst3State (*plugin, tone ? "synthEnabled=\"1\"" : "synthEnabled=\"0\"");
    plugin->setRateAndBufferSizeDetails (sampleRate, blockSize);
    plugin->prepareToPlay (sampleRate, blockSize);

    std::unique_ptr<juce::AudioProcessorEditor> editor;

    if (withEditor)
    {
        editor.reset (plugin->createEditorIfNeeded());

        if (editor == nullptr)
        {
            std::cerr << "the plug-in opened no editor\n";
            return 1;
        }

        editor->setSize (width, juce::roundToInt (width * 414.0 / 800.0));
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    double cpuPerSecond = 0.0;
    {
        AudioThread audio (*plugin, walk);
        runMessageLoop (warmUpMs);

        const auto cpuStart = cpuSeconds();
        const auto wallStart = juce::Time::getMillisecondCounterHiRes();
        runMessageLoop (seconds * 1000);
        const auto wallSeconds = (juce::Time::getMillisecondCounterHiRes() - wallStart) * 0.001;
        cpuPerSecond = (cpuSeconds() - cpuStart) / wallSeconds;
    }

    if (editor != nullptr)
    {
        editor->setVisible (false);
        editor->removeFromDesktop();
        editor.reset();
    }

    plugin->releaseResources();
    plugin.reset();

    std::cout << juce::String (cpuPerSecond * 1000.0, 3) << "\n";
    return 0;
}
