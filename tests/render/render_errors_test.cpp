// Bad options and hostile or missing files: one line naming the problem, exit status 2, and
// nothing written; files already there stay as they were.
#include "MidiFixtures.h"
#include "RenderTool.h"

#include <gtest/gtest.h>

namespace
{
using Bytes = std::vector<juce::uint8>;

// a is taken by value, so the result is a new vector and neither operand is changed.
Bytes operator+ (Bytes a, const Bytes& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}

// Emits the low numBytes bytes, most significant first; for example bigEndian (480, 2) gives 0x01,
// 0xe0, and higher bits of value are dropped.
Bytes bigEndian (juce::uint32 value, int numBytes)
{
    Bytes bytes;

    for (int shift = 8 * (numBytes - 1); shift >= 0; shift -= 8)
        bytes.push_back ((juce::uint8) (value >> shift));

    return bytes;
}

Bytes header (int format, int numTracks, int division)
{
    // The header always declares a length of 6, the size of the format, track count and division
    // fields that follow.
    return Bytes { 'M', 'T', 'h', 'd' } + bigEndian (6, 4) + bigEndian ((juce::uint32) format, 2)
         + bigEndian ((juce::uint32) numTracks, 2) + bigEndian ((juce::uint32) division, 2);
}

// The declared length and the real body are given apart, so a chunk can claim more bytes than it
// holds.
Bytes chunkWithLength (juce::uint32 length, const Bytes& body)
{
    return Bytes { 'M', 'T', 'r', 'k' } + bigEndian (length, 4) + body;
}

Bytes track (const Bytes& events)
{
    // Declares exactly as many bytes as follow, for chunks that are meant to be well formed.
    return chunkWithLength ((juce::uint32) events.size(), events);
}

const Bytes endOfTrack { 0x00, 0xff, 0x2f, 0x00 };
const Bytes noteOn60 { 0x00, 0x90, 0x3c, 0x64 };
const Bytes noteOn60Body { 0x90, 0x3c, 0x64 };
// Data bytes with no status of their own, read under running status after a note-on.
const Bytes runningNote { 0x3c, 0x64 };
const Bytes longestDelta { 0xff, 0xff, 0xff, 0x7f }; ///< 2^28 - 1 ticks, the most one delta can say

/** A format 0 file holding one track of the given events. */
Bytes song (const Bytes& events)
{
    // One track at 480 ticks per quarter note, with the end-of-track event added after the given
    // events.
    return header (0, 1, 480) + track (events + endOfTrack);
}

void write (const juce::File& file, const Bytes& bytes)
{
    // Through a stream, because replacing a file with no data deletes it.
    juce::FileOutputStream stream (file);

    // An empty vector leaves a file of zero bytes, which is what the "empty" case needs.
    if (! bytes.empty())
        stream.write (bytes.data(), bytes.size());
}

/** The arguments with every file name made a path inside the folder. */
juce::StringArray inFolder (const ScratchFolder& scratch, const juce::StringArray& arguments)
{
    juce::StringArray result;

    // Anything starting with "-" stays as an option and everything else becomes a path in the
    // folder, which also covers option values such as the "--state" file.
    for (const auto& argument : arguments)
        result.add (argument.startsWith ("-") ? argument : scratch.path (argument));

    return result;
}

/** Runs the tool and checks the failure: status 2, one line naming the problem, no file added. */
void expectFailure (const ScratchFolder& scratch, const juce::StringArray& arguments, const juce::String& problem)
{
    // Listing the folder first lets the check catch any file the failed run leaves behind, partial
    // outputs included.
    const auto before = scratch.contents();
    const auto run = runRenderTool (arguments);

    EXPECT_EQ (run.exitCode, 2) << run.output;
    EXPECT_TRUE (run.output.startsWith ("zorbanel-render: ")) << run.output;
    EXPECT_TRUE (run.output.contains (problem)) << run.output;
    // After trailing whitespace is removed no newline may remain, so the message is a single line.
    EXPECT_EQ (run.output.trimEnd().indexOfChar ('\n'), -1) << run.output;
    EXPECT_EQ (scratch.contents(), before);
}
} // namespace

TEST (RenderErrors, BadOptionsAreRefused)
{
    struct Case
    {
        juce::StringArray options;
        const char* problem;
    };

    const Case cases[] {
        { { "--frobnicate" }, "unknown option --frobnicate" },
        { { "--frobnicate=1" }, "unknown option --frobnicate" },
        { { "--block" }, "--block needs a value" },
        { { "--block", "0" }, "--block takes a whole number from 1 to 8192, not \"0\"" },
        { { "--block", "9000" }, "--block takes a whole number from 1 to 8192" },
        { { "--block", "512x" }, "--block takes a whole number" },
        { { "--sample-rate", "0" }, "--sample-rate takes a number from 8000 to 384000" },
        { { "--sample-rate", "nan" }, "--sample-rate takes a number" },
        { { "--transpose", "25" }, "--transpose takes a whole number from -24 to 24" },
        { { "--transpose", "1.5" }, "--transpose takes a whole number" },
        { { "--range", "80:40" }, "--range takes LOW:HIGH" },
        { { "--range", "60" }, "--range takes LOW:HIGH" },
        { { "--range", "-1:40" }, "--range takes LOW:HIGH" },
        { { "--scale", "10101" }, "--scale takes twelve 0s and 1s" },
        { { "--scale", "10101101010x" }, "--scale takes twelve 0s and 1s" },
        { { "--scale", "H minor" }, "or a root (C to B, with # or b) and a scale: Major, Natural Minor, Harmonic Minor" },
        { { "--scale", "C dorian flat" }, "Whole Tone, Chromatic" },
        { { "--release-mode", "2" }, "--release-mode takes a whole number from 0 to 1" },
        { { "--auto-walk", "3" }, "--auto-walk takes off or SPEED[:UNIT]" },
        { { "--auto-walk", "16:swing" }, "--auto-walk takes off or SPEED[:UNIT]" },
        { { "--tempo", "0" }, "--tempo takes a number from 4 to 10000" },
        { { "--tempo", "3" }, "--tempo takes a number from 4 to 10000" }, // too slow for a file's tempo
        { { "--tempo", "inf" }, "--tempo takes a number" },
        { { "--wav-bits", "16" }, "--wav-bits takes 32 (float) or 24" },
        { { "--wav=" }, "--wav needs a file name" },
        { { "second.mid" }, "more than one input file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.problem);
        ScratchFolder scratch;
        // Each case starts from a valid one-note input and a writable output, so the option under
        // test is the only fault.
        writeMidiFile (scratch.file ("in.mid"), { keys ({ { 60, 0, 480 } }) });

        juce::StringArray arguments { scratch.path ("in.mid"), "-o", scratch.path ("out.mid") };
        arguments.addArray (c.options);
        expectFailure (scratch, arguments, c.problem);
    }
}

TEST (RenderErrors, MissingAndUnusableFilesAreRefused)
{
    struct Case
    {
        const char* name;
        juce::StringArray arguments; // file names, inside the test's folder
        const char* problem;
    };

    const Case cases[] {
        { "no output", { "in.mid" }, "no output file" },
        { "no input", { "-o", "out.mid" }, "no input file" },
        { "missing input", { "gone.mid", "-o", "out.mid" }, "gone.mid: no such file" },
        { "a folder as input", { "folder", "-o", "out.mid" }, "is a folder" },
        { "a text file as input", { "notes.txt", "-o", "out.mid" }, "not a Standard MIDI File" },
        { "missing state", { "in.mid", "-o", "out.mid", "--state", "gone.xml" }, "gone.xml: no such file" },
        { "a MIDI file as state", { "in.mid", "-o", "out.mid", "--state", "in.mid" }, "not a saved Zorbanel state" },
        { "output in a missing folder", { "in.mid", "-o", "nowhere/out.mid" }, "does not exist" },
        { "output onto a folder", { "in.mid", "-o", "folder" }, "it is a folder" },
        { "output onto the input", { "in.mid", "-o", "in.mid" }, "would overwrite an input" },
        { "WAV onto the MIDI output", { "in.mid", "-o", "out.mid", "--wav", "out.mid" }, "the same file" },
        { "WAV in a missing folder", { "in.mid", "-o", "out.mid", "--wav", "nowhere/out.wav" }, "does not exist" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        writeMidiFile (scratch.file ("in.mid"), { keys ({ { 60, 0, 480 } }) });
        // Plain text with no MIDI header, used as input that is not a MIDI file.
        scratch.file ("notes.txt").replaceWithText ("walk on");
        scratch.file ("folder").createDirectory();

        expectFailure (scratch, inFolder (scratch, c.arguments), c.problem);
    }
}

TEST (RenderErrors, DamagedAndHostileMidiFilesAreRefused)
{
    struct Case
    {
        const char* name;
        Bytes file;
        const char* problem;
    };

    // In "beyond the last tick" the five longest deltas add up to 5 × 268435455 = 1342177275
    // ticks, more than the 1073741824 supported, while the single delta in "longer than a day"
    // stays under that count and has to be refused by its length in time instead.
    const Case cases[] {
        { "empty", {}, "not a Standard MIDI File" },
        { "header cut short", Bytes { 'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1 }, "the file header is cut short" },
        { "header length below six", Bytes { 'M', 'T', 'h', 'd', 0, 0, 0, 2, 0, 0 }, "the file header is cut short" },
        { "track chunk cut short", header (0, 1, 480) + chunkWithLength (100, noteOn60), "declares 100 bytes but only 4 follow" },
        { "huge chunk length", header (0, 1, 480) + chunkWithLength (0xfffffff0, noteOn60), "the file is cut short" },
        { "fewer tracks than declared", header (1, 2, 480) + track (endOfTrack), "the file ends after 1 of its 2 tracks" },
        { "format 2", header (2, 1, 480) + track (endOfTrack), "format 2 files" },
        { "unknown format", header (7, 1, 480) + track (endOfTrack), "unknown file format 7" },
        { "format 0 with two tracks", header (0, 2, 480) + track (endOfTrack) + track (endOfTrack), "holds one track" },
        { "no tracks", header (1, 0, 480), "declares no tracks" },
        { "division 0", header (0, 1, 0) + track (endOfTrack), "0 ticks per quarter note" },
        { "SMPTE division", header (0, 1, 0xe728) + track (endOfTrack), "SMPTE" },
        { "running status before any status", song ({ 0x00, 0x3c, 0x64 }), "data byte 0x3c with no status byte" },
        { "running status cut short", header (0, 1, 480) + track ({ 0x00, 0x90, 0x3c, 0x64, 0x00, 0x3e }), "cut short by the end of the track" },
        { "message cut short by the track's end", header (0, 1, 480) + track ({ 0x00, 0x90, 0x3c }), "cut short by the end of the track" },
        { "status inside a message", song ({ 0x00, 0x90, 0x3c, 0x90 }), "status byte 0x90 where a data byte belongs" },
        { "delta time of five bytes", song ({ 0x80, 0x80, 0x80, 0x80, 0x00, 0x90, 0x3c, 0x64 }), "a delta time" },
        { "track ends after a delta time", header (0, 1, 480) + track ({ 0x00, 0x90, 0x3c, 0x64, 0x10 }), "without its event" },
        { "system status in a file", song ({ 0x00, 0xf4 }), "status byte 0xf4 cannot appear" },
        { "meta event past the track", header (0, 1, 480) + track ({ 0x00, 0xff, 0x01, 0x40, 'h', 'i' }), "runs past the end of its track" },
        { "sysex past the track", header (0, 1, 480) + track ({ 0x00, 0xf0, 0x7f, 0x01 }), "a sysex of 127 bytes" },
        { "tempo 0", song ({ 0x00, 0xff, 0x51, 0x03, 0x00, 0x00, 0x00 }), "a tempo of 0 microseconds" },
        { "tempo of two bytes", song ({ 0x00, 0xff, 0x51, 0x02, 0x07, 0xa1 }), "a tempo event of 2 bytes" },
        { "tempo too fast", song ({ 0x00, 0xff, 0x51, 0x03, 0x00, 0x00, 0x01 }), "bpm (at most 10000)" },
        { "time signature of three bytes", song ({ 0x00, 0xff, 0x58, 0x03, 0x04, 0x02, 0x18 }), "a time signature of 3 bytes" },
        { "beyond the last tick", song (longestDelta + noteOn60Body + longestDelta + runningNote + longestDelta + runningNote + longestDelta + runningNote + longestDelta + runningNote),
          "at most 1073741824 are supported" },
        { "longer than a day", song (longestDelta + noteOn60Body), "hours; at most 24 are rendered" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        write (scratch.file ("in.mid"), c.file);

        // A WAV output is requested as well, so the check covers both outputs never being created
        // for a bad input.
        expectFailure (scratch, { scratch.path ("in.mid"), "-o", scratch.path ("out.mid"), "--wav", scratch.path ("out.wav") },
                       c.problem);
    }
}

TEST (RenderErrors, ExistingOutputsSurviveAFailedRun)
{
    struct Case
    {
        const char* name;
        juce::StringArray arguments; // file names, inside the test's folder
    };

    const Case cases[] {
        { "the input is damaged", { "notes.txt", "-o", "out.mid", "--wav", "out.wav" } },
        { "the WAV cannot be written", { "in.mid", "-o", "out.mid", "--wav", "nowhere/out.wav" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ScratchFolder scratch;
        writeMidiFile (scratch.file ("in.mid"), { keys ({ { 60, 0, 480 } }) });
        scratch.file ("notes.txt").replaceWithText ("walk on");
        scratch.file ("out.mid").replaceWithText ("an earlier render");
        scratch.file ("out.wav").replaceWithText ("an earlier tone");

        // An empty problem is always contained, so here only the status, the prefix, the single
        // line and the unchanged listing are checked.
        expectFailure (scratch, inFolder (scratch, c.arguments), "");
        // The outputs that were already there must keep their earlier text, so a failed run may
        // not truncate them.
        EXPECT_EQ (scratch.file ("out.mid").loadFileAsString(), "an earlier render");
        EXPECT_EQ (scratch.file ("out.wav").loadFileAsString(), "an earlier tone");
    }
}

TEST (RenderErrors, HelpAndVersionAnswerWithoutRendering)
{
    const auto version = runRenderTool ({ "--version" });
    EXPECT_EQ (version.exitCode, 0);
    // The version line must be the whole output, followed by one newline.
    EXPECT_EQ (version.output, "1.0.3\n");

    const auto help = runRenderTool ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.output.startsWith ("Usage: zorbanel-render INPUT.mid -o OUTPUT.mid")) << help.output;
    EXPECT_TRUE (help.output.contains ("Examples:\n  zorbanel-render riff.mid -o walked.mid\n")) << help.output;
    EXPECT_TRUE (help.output.contains ("the names: Major, Natural Minor, Harmonic Minor, Melodic Minor, Dorian, Phrygian, Lydian, "
                                       "Mixolydian, Locrian, Major Pentatonic, Minor Pentatonic, Blues, Whole Tone, Chromatic"))
        << help.output;
}
