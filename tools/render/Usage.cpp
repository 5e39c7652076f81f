/*
 * Builds the --help text by streaming its lines into one String. Sample-rate, block, tempo and
 * length limits come from renderlimits, transpose bounds from parameters, and scale names from
 * optionvalues, so those parts follow the constants. The defaults shown (48000, 512, 32-bit) and
 * the exit statuses are literals in the text: changing RenderOptions' defaults or main's exit
 * codes means editing this text too.
 */
#include "Usage.h"

#include "OptionValues.h"
#include "RenderOptions.h"
#include "processor/ProcessorParameters.h"

namespace
{
// Prints a limit rounded to the nearest integer: 384000.0 gives "384000" and 4.0 gives "4".
juce::String whole (double value)
{
    return juce::String (juce::roundToInt (value));
}
} // namespace

// Brings the limits into scope unqualified, so each line of the text names them directly.
juce::String usageText()
{
    using namespace renderlimits;

    juce::String text;
    // Option descriptions start in column 29; a new option's description should pad to the same
    // column so the list stays aligned. Two-line descriptions indent their second line to that
    // column. The exit statuses listed at the end match failedExitCode and interruptedExitCode in
    // main.
    text << "Usage: zorbanel-render INPUT.mid -o OUTPUT.mid [options]\n"
         << "\n"
         << "Plays a Standard MIDI File (format 0 or 1, all tracks merged, tempo map honoured) through\n"
         << "Zorbanel block by block, as a host would with its transport playing, and writes the MIDI\n"
         << "the plug-in sends as a format 1 file: a tempo track and the walked notes, at the input's\n"
         << "resolution. The render runs to the end of the input plus the test tone's release.\n"
         << "\n"
         << "Options:\n"
         << "  -o, --output FILE         the MIDI file to write (required)\n"
         << "  --wav FILE                also write the test tone as a stereo WAV file\n"
         << "  --wav-bits 32|24          WAV samples as 32-bit float (default) or 24-bit integers\n"
         << "  --state FILE              start from a saved state: the plug-in's binary state or its\n"
         << "                            \"ZorbanelState\" XML; the options below override it\n"
         << "  --sample-rate HZ          " << whole (lowestSampleRate) << " to " << whole (highestSampleRate) << " (default 48000)\n"
         << "  --block SAMPLES           largest block, 1 to " << largestBlock << " (default 512)\n"
         << "  --transpose N             shift the walk keys by " << parameters::transposeMin << " to " << parameters::transposeMax << " semitones\n"
         << "  --auto-walk SPEED[:UNIT]  auto walk every 1, 2, 4, 8, 16 or 32nd note, straight (default),\n"
         << "                            dotted or triplet; \"off\" switches it off\n"
         << "  --range LOW:HIGH          walk keys LOW to HIGH (note numbers); the others are snap keys\n"
         << "  --scale 101011010101      the enabled pitch classes, C to B, or a root and a scale's name\n"
         << "  --scale \"ROOT NAME\"       such as \"A harmonic minor\", \"F# major pentatonic\", \"Bb blues\";\n"
         << "                            the names: " << optionvalues::scaleNames() << "\n"
         << "  --release-mode 0|1        1: a note stops when its key is released; 0: when the last key is\n"
         << "  --no-overlap              send the old note's note-off with the new note-on, not 2 ms later\n"
         << "  --tempo BPM               play at this tempo (" << whole (slowestBpm) << " to " << whole (fastestBpm)
         << ") instead of the file's tempo map\n"
         << "  -h, --help                show this text\n"
         << "  --version                 show the version\n"
         << "\n"
         << "Examples:\n"
         << "  zorbanel-render riff.mid -o walked.mid\n"
         << "  zorbanel-render riff.mid -o walked.mid --auto-walk 16 --scale 101101011010\n"
         << "  zorbanel-render riff.mid -o walked.mid --scale \"D dorian\"\n"
         << "  zorbanel-render riff.mid -o walked.mid --wav walked.wav --state song-preset.xml --tempo 96\n"
         << "\n"
         << "Inputs longer than " << whole (longestSongHours) << " hours are refused. Outputs are written under a temporary\n"
         << "name and renamed when complete, so a failed run leaves existing files as they were.\n"
         << "Exit status: 0 done, 2 bad input or options (one line on standard error, nothing written),\n"
         << "130 interrupted (nothing written).\n";
    return text;
}
