/*
 * Plays a WalkScript block by block through a ProcessorHarness, turning each action either into a
 * timed MIDI event for that block or into a direct change of processor or play-head state. After
 * every block it checks that output stays inside the block, that the ledger shows no doubled
 * note-on or orphan note-off, and that the walk state agrees with itself. inTimeOrder fixes the
 * order of actions within a block. Runner keeps which keyboard and on-screen keys are down, so
 * repeats are dropped and everything can be let go at the end. runWalkScript drives one Runner
 * through the whole script and reports the first problem with its block number.
 */
#include "property/ScriptRunner.h"

#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace
{
using H = ProcessorHarness;
constexpr int blockSize = walkScriptBlockSize;

/** The actions of a block in time order: MIDI actions at their positions (spread 37 samples
    apart where the script gives none), settings first, as they take effect before the block. */
WalkBlock inTimeOrder (WalkBlock actions)
{
    // Holds the last default position handed out, so unpositioned MIDI actions land at 37, 74, 111
    // and so on, wrapping by the block size: the seventh gets 259 % 256 = 3.
    int spread = 0;

    for (auto& a : actions)
    {
        // Only these four kinds become MIDI events; every other kind acts on the processor or the
        // play head directly.
        const bool midi = a.kind == "on" || a.kind == "off" || a.kind == "cc" || a.kind == "bend";

        // Settings get −1 so the sort below puts them ahead of every MIDI action; explicit
        // positions are clamped into 0..255, so on:60:1@900 plays at 255.
        if (! midi)
            a.position = -1;
        else if (a.position < 0)
            a.position = spread = (spread + 37) % blockSize;
        else
            a.position = juce::jlimit (0, blockSize - 1, a.position);
    }

    // A stable sort keeps script order among equal positions, so two actions both at @100 stay in
    // the order they were written.
    std::stable_sort (actions.begin(), actions.end(), [] (const auto& x, const auto& y) { return x.position < y.position; });
    return actions;
}

// Builds the blob a restore action loads: variant 0 is the processor's own current state, and the
// others are a bare ZorbanelState element carrying one group of attributes.
juce::MemoryBlock stateVariant (PluginProcessor& p, int variant)
{
    juce::MemoryBlock block;

    if (variant == 0)
    {
        p.getStateInformation (block);
        return block;
    }

    const char* attributes[] = { "",
                                 "releaseMode=\"0\" overlapNotes=\"0\"",
                                 "keyStates=\"111111111111\"",
                                 "keyStates=\"000000000000\"",
                                 "autoWalkEnabled=\"1\" modWheelToVel=\"1\"",
                                 "pedalHoldsAnchor=\"1\" keySnapStart=\"36\" keySnapEnd=\"84\"" };
    // The index is clamped to 1..5, so variant 9 loads the pedal and range attributes and a
    // negative variant loads the release-mode attributes.
    const auto xml = juce::XmlDocument::parse (juce::String ("<ZorbanelState ") + attributes[juce::jlimit (1, 5, variant)] + "/>");
    juce::AudioProcessor::copyXmlToBinary (*xml, block);
    return block;
}

/** Plays a script through a processor, holding on to which keys the player still holds. */
class Runner
{
public:
    // Every script starts with the transport stopped until a play action starts it.
    Runner()
    {
        h.playHead.stop();
    }

    // Collects one block's MIDI, applies its settings immediately, then runs the block, bypassed
    // if a bypass action appears anywhere in it, and returns the first problem or an empty string.
    std::string runBlock (const WalkBlock& actions)
    {
        std::vector<H::In> events;
        bool bypassed = false;

        for (const auto& a : inTimeOrder (actions))
        {
            // Missing arguments read as 0, so "on:60" strikes note 60 on channel 0 with a velocity
            // clamped up to 1.
            const auto arg = [&a] (size_t i) { return i < a.args.size() ? a.args[i] : 0; };
            const int position = a.position;

            // A key already down cannot be struck again before it is released.
            if (a.kind == "on")
            {
                // Keys are kept as (channel, note); the velocity is clamped to 1..127 because a
                // MIDI note-on with velocity 0 counts as a note-off.
                if (held.insert ({ arg (1), arg (0) }).second)
                    events.push_back ({ position, H::on (arg (0), juce::jlimit (1, 127, arg (2)), arg (1)) });
            }
            else if (a.kind == "off")
            {
                // The note-off is sent even for a key that is not held, so the processor also
                // meets stray releases; erasing a missing pair does nothing.
                events.push_back ({ position, H::off (arg (0), arg (1)) });
                held.erase ({ arg (1), arg (0) });
            }
            else if (a.kind == "cc") events.push_back ({ position, H::cc (arg (0), arg (1), arg (2)) });
            else if (a.kind == "bend") events.push_back ({ position, juce::MidiMessage::pitchWheel (1, arg (0)) });
            else if (a.kind == "transpose") h.processor.setTranspose (arg (0));
            else if (a.kind == "auto") h.processor.autoWalkEnabled = arg (0) != 0;
            else if (a.kind == "speed")
            {
                *h.processor.autoWalkSpeedParam = arg (0);
                *h.processor.autoWalkUnitParam = arg (1);
            }
            else if (a.kind == "play") h.playHead.play (arg (0) / 4.0, 120.0);
            else if (a.kind == "stop") h.playHead.stop();
            else if (a.kind == "bypass") bypassed = true;
            else if (a.kind == "restore")
            {
                const auto state = stateVariant (h.processor, arg (0));
                h.processor.setStateInformation (state.getData(), (int) state.getSize());
            }
            else if (a.kind == "range")
            {
                h.processor.keySnapRange = KeyRange { arg (0), arg (1) };
            }
            else if (a.kind == "mode") h.processor.releaseMode = arg (0);
            else if (a.kind == "overlap") h.processor.overlapNotes = arg (0) != 0;
            else if (a.kind == "pedalmode") h.processor.pedalHoldsAnchor = arg (0) != 0;
            else if (a.kind == "tone") h.processor.synthEnabled = arg (0) != 0;
            else if (a.kind == "screen") pressOnScreen (arg (0), arg (1) != 0);
        }

        // The MIDI reaches the processor only here, after every setting in the block has taken
        // effect.
        const auto out = bypassed ? h.runBypassed (events) : h.run (events);

        for (const auto& e : out)
            if (e.position < 0 || e.position >= blockSize)
                return "event outside its block: " + e.text + " at " + std::to_string (e.position);

        // The ledger is checked before the walk invariants, and its own text describes the doubled
        // or orphaned notes.
        if (h.ledger.doubledNoteOns() > 0 || h.ledger.orphanNoteOffs() > 0)
            return h.ledger.problems();

        return brokenInvariant();
    }

    /** Lets go of every key and the pedal, then lets the carried note-offs arrive. */
    std::string releaseEverything()
    {
        std::vector<H::In> events;

        // Note-offs go at sample 0, then pedal-up at sample 1 on channels 1 to 3, the only
        // channels the generator uses.
        for (const auto& [channel, note] : held)
            events.push_back ({ 0, H::off (note, channel) });

        for (int channel = 1; channel <= 3; ++channel)
            events.push_back ({ 1, H::cc (64, 0, channel) });

        for (auto note : screenHeld)
            h.processor.onScreenKeys.release (note);

        held.clear();
        screenHeld.clear();
        h.run (events);

        // Four empty blocks let note-offs carried past a block end arrive before the final ledger
        // check.
        for (int i = 0; i < 4; ++i)
            h.run();

        // Unlike runBlock, any ledger problem counts here, including notes still sounding.
        if (const auto problems = h.ledger.problems(); ! problems.empty())
            return problems;

        return brokenInvariant();
    }

private:
    void pressOnScreen (int note, bool shift)
    {
        // A second press of the same on-screen key releases it, so screen actions toggle.
        if (screenHeld.erase (note) > 0)
        {
            h.processor.onScreenKeys.release (note);
            return;
        }

        // The latch is set from the shift flag before the press, so the press sees it.
        h.processor.keyboardLatch = shift;
        h.processor.onScreenKeys.press (note, 0.8f);
        screenHeld.insert (note);
    }

    // Checks that held walk keys, the anchor, the key order and the displayed notes agree; for
    // example, an anchor of −1 while keys are still held is reported.
    std::string brokenInvariant() const
    {
        const auto& p = h.processor;

        if (p.walkKeys.empty() != (p.anchorPitch == -1))
            return "held walk keys and the anchor disagree";

        if (p.walkKeys.empty() && ! p.walkKeyOrder.empty())
            return "key order kept after the last release";

        if (p.anchorPitch != -1 && ! p.walkKeys.contains (p.anchorPitch))
            return "the anchor " + std::to_string (p.anchorPitch.load()) + " is not a held key";

        std::string problem;

        // Each failing pitch overwrites the message, so only the last one found is reported.
        p.walkKeys.forEach ([&] (int pitch) {
            bool listed = false;

            for (int i = 0; i < p.walkKeyOrder.size(); ++i)
                listed = listed || p.walkKeyOrder[i] == pitch;

            if (! listed || ! p.getPressedNotes().contains (pitch))
                problem = "held walk pitch " + std::to_string (pitch) + " missing from the order or the display";
        });

        // This check returns before the pitch problem, so an out-of-range output takes precedence
        // over it.
        if (p.lastOutput != -1 && (p.lastOutput < 0 || p.lastOutput > 127))
            return "last output outside the MIDI range";

        return problem;
    }

    // Runs at 48 kHz in 256-sample blocks; `held` pairs are (channel, note).
    H h { 48000.0, blockSize };
    std::set<std::pair<int, int>> held;
    std::set<int> screenHeld;
};
} // namespace

// Stops at the first failing block; only a script that passes every block reaches the final
// release and its checks.
std::string runWalkScript (const WalkScript& script)
{
    Runner runner;

    for (size_t b = 0; b < script.size(); ++b)
        if (auto problem = runner.runBlock (script[b]); ! problem.empty())
            return "block " + std::to_string (b) + ": " + problem;

    return runner.releaseEverything();
}
