// What the open editor's frames cost while Zorbanel walks, counted in instructions by callgrind,
// so that the count does not depend on the machine's load. The window is on a virtual display
// and painted through its own peer, as the framework paints it; the processor is fed a walk and
// everything runs on a clock this program moves in 16 ms frames, nothing waits for real time.
//
//   valgrind --tool=callgrind --collect-atstart=no editor_frame_cost WIDTH idle|walk|walk-tone-off SECONDS
//
// Each frame: the audio block of 16 ms, the keyboard's animation tick while it runs (which
// polls every other tick) or else the window's poll every other frame, then the repaint. The
// walk is editor_cpu's: C4 held as the anchor and a new step key every 250 ms. Only the
// measured seconds are counted, after a second of warm-up; bench/editor_cpu/frame_cost.sh
// turns the count into instructions per second. No message is ever dispatched, so no timer
// runs: the X server must have no shared-memory extension (Xvfb's -extension MIT-SHM), or
// the window would wait for the server's word that each frame was drawn.

#include "editor/PluginEditor.h"
#include "editor/fixture/IgnoreXErrors.h"
#include "editor/widgets/PianoKeyboard.h"

#include <valgrind/callgrind.h>

#include <iostream>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int frameMs = 16;
constexpr int blockSize = 768; // one frame
constexpr int framesPerStep = 250 / frameMs;
constexpr int warmUpFrames = 1000 / frameMs;
constexpr int anchorKey = 60;
constexpr int stepKeys[] = { 64, 55, 65, 57 };

class Walk
{
public:
    Walk (PluginProcessor& p, bool walking) : processor (p), walk (walking) {}

    void playFrame (int frame)
    {
        midi.clear();

        if (walk && frame == 0)
            midi.addEvent (juce::MidiMessage::noteOn (1, anchorKey, (juce::uint8) 100), 0);

        if (walk && frame % framesPerStep == 0)
        {
            const auto step = frame / framesPerStep;
            constexpr auto numKeys = (int) std::size (stepKeys);

            if (step > 0)
                midi.addEvent (juce::MidiMessage::noteOff (1, stepKeys[(step - 1) % numKeys]), 1);

            midi.addEvent (juce::MidiMessage::noteOn (1, stepKeys[step % numKeys], (juce::uint8) 90), 2);
        }

        audio.clear();
        processor.processBlock (audio, midi);
    }

private:
    PluginProcessor& processor;
    const bool walk;
    juce::AudioBuffer<float> audio { 2, blockSize };
    juce::MidiBuffer midi;
};
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4)
    {
        std::cerr << "usage: editor_frame_cost WIDTH idle|walk|walk-tone-off SECONDS\n";
        return 2;
    }

    const int width = juce::String (argv[1]).getIntValue();
    const juce::String mode (argv[2]);
    const int frames = juce::jmax (1, juce::String (argv[3]).getIntValue()) * 1000 / frameMs;

    juce::ScopedJuceInitialiser_GUI juce;
    ignoreXErrors();

    PluginProcessor processor;
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
    processor.synthEnabled = mode != "walk-tone-off";
    processor.settings.setWindowWidth (width);

    double clockMs = 1000.0;
    PluginEditor editor (processor);
    auto& keyboard = *editor.getKeyboard();
    editor.now = keyboard.now = [&clockMs] { return clockMs; };

    // This loop is the clock: the window's own is stopped, and the keyboard polls as wired.
    editor.stopFrameClock();
    int animationTicks = 0;
    keyboard.onAnimationTick = [&]
    {
        if (++animationTicks % 2 == 0)
            editor.poll();
    };
    editor.addToDesktop (0);
    editor.setVisible (true);

    Walk walk (processor, mode.startsWith ("walk"));
    auto* peer = editor.getPeer();

    for (int frame = 0; frame < warmUpFrames + frames; ++frame)
    {
        if (frame == warmUpFrames)
            CALLGRIND_TOGGLE_COLLECT;

        clockMs += frameMs;
        walk.playFrame (frame);

        // The keyboard's tick polls every other time while it animates; otherwise the window's
        // clock polls every other frame.
        if (keyboard.isAnimating())
            keyboard.animationTick();
        else if (frame % 2 == 0)
            editor.poll();

        if (peer != nullptr)
            peer->performAnyPendingRepaintsNow();
    }

    CALLGRIND_TOGGLE_COLLECT;
    std::cout << frames << " frames\n";
    editor.setVisible (false);
    editor.removeFromDesktop();
    return 0;
}
