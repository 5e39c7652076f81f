// The options that change the walk: transposition, key range, scale, release mode.
#include "MidiFixtures.h"
#include "RenderTool.h"

#include <gtest/gtest.h>

namespace
{
using Events = std::vector<std::string>;

// One run of the tool: a name for the failure trace, the options added after the fixed arguments,
// and the note events expected in "tick: on/off key" form.
struct Case
{
    const char* name;
    juce::StringArray options;
    Events notes;
};

// Writes the input to a fresh scratch folder and runs the tool with the input path, "-o" and the
// output path, then the case's options. It compares only the note events the rendered file sends.
// Because options are appended as given, a case can use either "--opt value" or "--opt=value".
void expectNotes (const juce::MidiMessageSequence& input, const Case& c)
{
    // Failures inside this call are reported under the case's name.
    SCOPED_TRACE (c.name);
    ScratchFolder scratch;
    writeMidiFile (scratch.file ("in.mid"), { input });

    juce::StringArray arguments { scratch.path ("in.mid"), "-o", scratch.path ("out.mid") };
    arguments.addArray (c.options);
    const auto run = runRenderTool (arguments);

    // Stops this case before reading an output file that may not exist, and prints the tool's
    // output to explain why.
    ASSERT_EQ (run.exitCode, 0) << run.output;
    EXPECT_EQ (notesOf (readRendered (scratch.file ("out.mid")).sent), c.notes);
}
} // namespace

TEST (RenderOptions, TransposeRangeAndScaleChangeTheWalk)
{
    // Key 50 alone, then key 60 alone.
    const auto input = keys ({ { 50, 0, 240 }, { 60, 480, 960 } });

    // In the range cases, a key outside the range sends no note. With 55:72 only the second key's
    // pair at 480 and 960 remains, at 62. With 40:50 only key 50's pair at 0 and 240 remains.
    const Case cases[] {
        { "defaults: both keys walk keys of C major", {}, { "0: on 50", "240: off 50", "480: on 60", "960: off 60" } },
        { "transposed up 2", { "--transpose", "2" }, { "0: on 52", "240: off 52", "480: on 62", "960: off 62" } },
        { "transposed down 1: C# snaps up to D, C down to B", { "--transpose", "-1" }, { "0: on 50", "240: off 50", "480: on 59", "960: off 59" } },
        { "range 55:72: key 50 is a snap key that makes D the scale", { "--range", "55:72" }, { "480: on 62", "960: off 62" } },
        { "range 40:50 keeps key 50 walking and makes 60 a snap key", { "--range", "40:50" }, { "0: on 50", "240: off 50" } },
        { "scale of C# only", { "--scale", "010000000000" }, { "0: on 49", "240: off 49", "480: on 61", "960: off 61" } },
        { "option syntax with =", { "--scale=010000000000" }, { "0: on 49", "240: off 49", "480: on 61", "960: off 61" } },
    };

    // Every case renders the same input from scratch, so no case sees another's files.
    for (const auto& c : cases)
        expectNotes (input, c);
}

TEST (RenderOptions, ScalesByName)
{
    // Keys 49 (C#), 60 (C) and 52 (E), one after another: each plays the nearest scale note.
    const auto input = keys ({ { 49, 0, 240 }, { 60, 480, 720 }, { 52, 960, 1200 } });
    // Builds the six expected events at the fixed ticks 0, 240, 480, 720, 960 and 1200 from the
    // three notes played. For example, played (50, 60, 52) gives "0: on 50", "240: off 50", "480:
    // on 60" and so on.
    const auto played = [] (int a, int b, int c) {
        const auto n = [] (int note) { return std::to_string (note); };
        return Events { "0: on " + n (a), "240: off " + n (a), "480: on " + n (b), "720: off " + n (b), "960: on " + n (c), "1200: off " + n (c) };
    };

    // The names vary in case, in sharp or flat roots and in extra spaces ("  Db   Major "); each
    // is expected to be read as the same kind of scale name.
    const Case cases[] {
        { "A harmonic minor: C# goes up to D", { "--scale", "A harmonic minor" }, played (50, 60, 52) },
        { "F# major pentatonic, a sharp root: E goes down to D#", { "--scale", "F# major pentatonic" }, played (49, 61, 51) },
        { "bb BLUES, a flat root in any case", { "--scale", "bb BLUES" }, played (49, 61, 52) },
        { "Db major: E goes up to F", { "--scale", "  Db   Major " }, played (49, 60, 53) },
        { "the twelve digits still work", { "--scale", "100010010000" }, played (48, 60, 52) },
    };

    for (const auto& c : cases)
        expectNotes (input, c);
}

TEST (RenderOptions, ReleaseModeDecidesWhichReleaseStopsTheNote)
{
    // Anchor 60 held for four beats, step key 64 held for the second beat only.
    const auto input = keys ({ { 60, 0, 1920 }, { 64, 480, 960 } });

    // With "--no-overlap" the anchor's note stops at 480, at the same tick the step key's note
    // starts. The two modes differ only in when note 64 stops: at 960, the step key's release,
    // with mode 1, or at 1920, the anchor's release, with mode 0.
    const Case cases[] {
        { "mode 1: releasing the step key stops its note",
          { "--no-overlap", "--release-mode", "1" },
          { "0: on 60", "480: off 60", "480: on 64", "960: off 64" } },
        { "mode 0: the note sounds until the last key is released",
          { "--no-overlap", "--release-mode", "0" },
          { "0: on 60", "480: off 60", "480: on 64", "1920: off 64" } },
    };

    // Both modes render the same input separately.
    for (const auto& c : cases)
        expectNotes (input, c);
}
