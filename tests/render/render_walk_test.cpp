// The walk as the tool renders it: the walked notes, the auto walk on the file's grid, the
// tempo track and saved states.
#include "MidiFixtures.h"
#include "RenderTool.h"

#include "processor/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Events = std::vector<std::string>;

// Holding 60, then 64, 62 and 59 one beat apart, all released together at the fifth beat.
const auto walkExample = keys ({ { 60, 0, 1920 }, { 64, 480, 1920 }, { 62, 960, 1920 }, { 59, 1440, 1920 } });

const Events walkedWithOverlap { "0: cc 123 0", "0: on 60",  "480: on 64",  "482: off 60",  "960: on 65",
                                 "962: off 64", "1440: on 64", "1442: off 65", "1920: off 64" };

Rendered render (const ScratchFolder& scratch, const juce::StringArray& options)
{
    juce::StringArray arguments { scratch.path ("in.mid"), "-o", scratch.path ("out.mid") };
    arguments.addArray (options);
    const auto run = runRenderTool (arguments);
    EXPECT_EQ (run.exitCode, 0) << run.output;
    return readRendered (scratch.file ("out.mid"));
}
} // namespace

TEST (RenderWalk, TheWalkExampleComesOutWalked)
{
    struct Case
    {
        const char* name;
        juce::StringArray options;
        Events sent;
    };

    const Case cases[] {
        { "overlap off: each note-off with the next note-on",
          { "--no-overlap" },
          { "0: cc 123 0", "0: on 60", "480: off 60", "480: on 64", "960: off 64", "960: on 65", "1440: off 65", "1440: on 64",
            "1920: off 64" } },
        { "overlap on: each note-off 2 ms (two ticks) after the next note-on", {}, walkedWithOverlap },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        writeMidiFile (scratch.file ("in.mid"), { tempi ({ { 0, 120.0 } }), walkExample });

        EXPECT_EQ (render (scratch, c.options).sent, c.sent);
    }
}

TEST (RenderWalk, FormatZeroAndFormatOneRenderAlike)
{
    ScratchFolder scratch;
    writeMidiFile (scratch.file ("in.mid"), { merged (tempi ({ { 0, 100.0 } }), walkExample) }, 480, 0);
    const auto fromFormat0 = render (scratch, {});

    // Format 1, the keys spread over two tracks after the tempo track.
    writeMidiFile (scratch.file ("in.mid"),
                   { tempi ({ { 0, 100.0 } }), keys ({ { 60, 0, 1920 }, { 62, 960, 1920 } }),
                     keys ({ { 64, 480, 1920 }, { 59, 1440, 1920 } }) });
    const auto fromFormat1 = render (scratch, {});

    EXPECT_EQ (fromFormat0.sent, walkedWithOverlap);
    EXPECT_EQ (fromFormat1.sent, walkedWithOverlap);
}

TEST (RenderWalk, SyncedAutoWalkTicksFallExactlyOnTheGrid)
{
    struct Case
    {
        const char* name;
        int ticksPerQuarter;
        juce::MidiMessageSequence tempoMap;
        juce::StringArray options;
        int gridTicks;
    };

    const Case cases[] {
        { "16ths at 120 bpm", 480, tempi ({ { 0, 120.0 } }), { "--auto-walk", "16" }, 120 },
        { "16ths across a change from 120 to 90 bpm", 96, tempi ({ { 0, 120.0 }, { 768, 90.0 } }), { "--auto-walk", "16" }, 24 },
        { "16ths over three tempo changes, 44.1 kHz, blocks of 100",
          960,
          tempi ({ { 0, 133.0 }, { 3000, 71.5 }, { 7000, 180.0 }, { 11111, 97.0 } }),
          { "--auto-walk", "16", "--sample-rate", "44100", "--block", "100" },
          240 },
        { "8th triplets at 120 bpm", 480, tempi ({ { 0, 120.0 } }), { "--auto-walk", "8:triplet" }, 160 },
        { "16ths with the tempo given on the command line", 480, tempi ({ { 0, 120.0 } }),
          { "--auto-walk", "16", "--tempo", "77" }, 120 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        const int fourBars = 16 * c.ticksPerQuarter;
        // An anchor and a step key one scale step above, held for four bars: the walk climbs
        // one step on every tick.
        writeMidiFile (scratch.file ("in.mid"), { c.tempoMap, keys ({ { 60, 0, fourBars }, { 62, 0, fourBars } }) },
                       c.ticksPerQuarter);

        std::vector<int> grid { 0 };

        for (int tick = c.gridTicks; tick < fourBars; tick += c.gridTicks)
            grid.push_back (tick);

        EXPECT_EQ (noteOnTicks (render (scratch, c.options).sent), grid);
    }
}

TEST (RenderWalk, PassedThroughEventsKeepTheirTicksOverHours)
{
    // Three hours at odd tempi: every conversion starts from absolute positions, so a
    // controller late in the file comes out at its own tick, as one at the start does.
    const std::vector<int> ticks { 1, 479, 12345, 1000001, 5000003, 9999999, 16000001 };
    juce::MidiMessageSequence controllers;

    for (size_t i = 0; i < ticks.size(); ++i)
        controllers.addEvent (juce::MidiMessage::controllerEvent (1, 7, (int) i), ticks[i]);

    ScratchFolder scratch;
    writeMidiFile (scratch.file ("in.mid"), { tempi ({ { 0, 97.3 }, { 4000000, 131.7 }, { 8000000, 61.1 } }), controllers }, 960);

    Events expected { "0: cc 123 0" };

    for (size_t i = 0; i < ticks.size(); ++i)
        expected.push_back (std::to_string (ticks[i]) + ": cc 7 " + std::to_string (i));

    EXPECT_EQ (render (scratch, { "--sample-rate", "44100" }).sent, expected);
}

TEST (RenderWalk, TheTempoTrackCarriesTheTempoMapAndSignatures)
{
    ScratchFolder scratch;
    auto conductor = tempi ({ { 0, 120.0 }, { 1920, 90.0 } });
    conductor.addEvent (juce::MidiMessage::timeSignatureMetaEvent (3, 4), 0);
    writeMidiFile (scratch.file ("in.mid"), { conductor, keys ({ { 60, 0, 480 } }) }, 96);

    const auto asInput = render (scratch, {});
    EXPECT_EQ (asInput.format, 1);
    EXPECT_EQ (asInput.ticksPerQuarter, 96);
    EXPECT_EQ (asInput.tempoTrack, (Events { "0: tempo 500000", "0: time 3/4", "1920: tempo 666667" }));

    EXPECT_EQ (render (scratch, { "--tempo", "60" }).tempoTrack, (Events { "0: tempo 1000000", "0: time 3/4" }));

    // The slowest tempo the option takes still fits a tempo event's 24 bits unchanged.
    EXPECT_EQ (render (scratch, { "--tempo", "4" }).tempoTrack, (Events { "0: tempo 15000000", "0: time 3/4" }));
}

TEST (RenderWalk, ASavedStateIsAppliedAndOptionsOverrideIt)
{
    ScratchFolder scratch;
    writeMidiFile (scratch.file ("in.mid"), { keys ({ { 60, 0, 480 } }) });

    // Saved with a transposition of 5 and a 16th-note auto walk.
    juce::MemoryBlock envelope;
    {
        PluginProcessor saved;
        saved.setTranspose (5);
        saved.autoWalkEnabled = true;
        *saved.autoWalkSpeedParam = 4;
        saved.getStateInformation (envelope);
    }

    scratch.file ("state.bin").replaceWithData (envelope.getData(), envelope.getSize());
    scratch.file ("state.xml").replaceWithText (juce::AudioProcessor::getXmlFromBinary (envelope.getData(), (int) envelope.getSize())->toString());

    struct Case
    {
        const char* name;
        juce::StringArray options;
        Events notes;
    };

    // One key held for a beat: with the auto walk it repeats on every 16th.
    const Events repeated { "0: on 65",   "120: off 65", "120: on 65", "240: off 65",
                            "240: on 65", "360: off 65", "360: on 65", "480: off 65" };

    const Case cases[] {
        { "binary state", { "--state", scratch.path ("state.bin") }, repeated },
        { "XML state", { "--state", scratch.path ("state.xml") }, repeated },
        { "the auto walk switched off", { "--state", scratch.path ("state.bin"), "--auto-walk", "off" }, { "0: on 65", "480: off 65" } },
        { "both overridden", { "--state", scratch.path ("state.xml"), "--auto-walk", "off", "--transpose", "0" }, { "0: on 60", "480: off 60" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (notesOf (render (scratch, c.options).sent), c.notes);
    }
}
