/*
 * Runs one render from end to end. It checks that the outputs differ from the inputs, reads the
 * MIDI file and any state, applies a fixed tempo if asked, refuses songs that are too long, opens
 * the outputs, sets up the processor with a play head on the song's timeline, plays the song and
 * writes what the plug-in sent. The MIDI output goes through OutputFile and is committed only
 * after playing and writing succeed; the WAV, when asked for, is committed last.
 */
#include "RenderJob.h"

#include "FilePlayHead.h"
#include "MidiFileReader.h"
#include "MidiFileWriter.h"
#include "OutputFile.h"
#include "ProcessorSetup.h"
#include "Renderer.h"
#include "StateFile.h"
#include "ToneFile.h"

namespace
{
bool sameFile (const juce::File& a, const juce::File& b)
{
    // Compares link targets, so a symbolic link to an input counts as that input.
    return a.getLinkedTarget() == b.getLinkedTarget();
}

/** No output may replace an input, nor the other output. */
juce::Result checkDistinct (const RenderOptions& options)
{
    std::vector<juce::File> inputs { options.input };

    if (options.state)
        inputs.push_back (*options.state);

    std::vector<juce::File> outputs { options.output };

    if (options.wav)
        outputs.push_back (*options.wav);

    for (const auto& output : outputs)
        for (const auto& input : inputs)
            if (sameFile (output, input))
                return juce::Result::fail ("the output " + output.getFullPathName() + " would overwrite an input");

    if (options.wav && sameFile (options.output, *options.wav))
        return juce::Result::fail ("the MIDI and WAV outputs are the same file, " + options.output.getFullPathName());

    return juce::Result::ok();
}

juce::Result readInputs (const RenderOptions& options, Song& song, juce::MemoryBlock& state)
{
    if (auto result = midifilereader::read (options.input, song); result.failed())
        return result;

    if (options.tempo)
        song.tempoChanges = { { 0, juce::roundToInt (60.0e6 / *options.tempo) } };

    if (options.state)
        return readStateFile (*options.state, state);

    return juce::Result::ok();
}

juce::Result checkDuration (const RenderOptions& options, const Timeline& timeline, const Song& song)
{
    // Measured on the timeline, which already reflects any --tempo.
    const auto hours = timeline.secondsAtTick (song.endTick) / 3600.0;

    if (hours > renderlimits::longestSongHours)
        return juce::Result::fail (options.input.getFullPathName() + ": lasts " + juce::String (hours, 1)
                                   + " hours; at most " + juce::String (renderlimits::longestSongHours, 0)
                                   + " are rendered");

    return juce::Result::ok();
}

juce::Result writeMidi (std::unique_ptr<juce::FileOutputStream> stream, const Song& song, juce::MidiMessageSequence sent,
                        const juce::File& target)
{
    if (! outputMidiFile (song, std::move (sent)).writeTo (*stream, 1) || stream->getStatus().failed())
        return juce::Result::fail ("cannot write " + target.getFullPathName() + " (is the disk full?)");

    return juce::Result::ok();
}
} // namespace

juce::Result runRender (const RenderOptions& options, const std::function<bool (double)>& progress)
{
    Song song;
    juce::MemoryBlock state;

    if (auto result = checkDistinct (options); result.failed())
        return result;

    if (auto result = readInputs (options, song, state); result.failed())
        return result;

    // Built after readInputs, so it uses the replaced tempo map.
    const Timeline timeline (song.ticksPerQuarter, song.tempoChanges, options.sampleRate);

    if (auto result = checkDuration (options, timeline, song); result.failed())
        return result;

    const OutputFile midiFile (options.output);
    std::unique_ptr<juce::FileOutputStream> midiStream;

    if (auto result = midiFile.open (midiStream); result.failed())
        return result;

    std::optional<ToneFile> tone;
    Playback playback { options.blockSize, 0, {}, progress };

    if (options.wav)
    {
        // The WAV output is opened before the processor runs, so an unwritable path fails before
        // any rendering.
        if (auto result = tone.emplace (*options.wav, options.sampleRate, options.wavBits).open(); result.failed())
            return result;

        playback.audio = [&tone] (const juce::AudioBuffer<float>& block) { return tone->write (block); };
    }

    PluginProcessor processor;
    FilePlayHead playHead (timeline);
    setUpProcessor (processor, playHead, options, state);
    // The length is set only now, because playLength receives the processor after it has been set
    // up.
    playback.lengthInSamples = playLength (song, timeline, processor);

    juce::MidiMessageSequence sent;

    if (auto result = play (processor, playHead, song, timeline, playback, sent); result.failed())
        return result;

    // The stream is moved into writeMidi and destroyed by the time it returns, so the temporary
    // file is closed before commit.
    if (auto result = writeMidi (std::move (midiStream), song, std::move (sent), options.output); result.failed())
        return result;

    if (tone)
        tone->close();

    if (auto result = midiFile.commit(); result.failed())
        return result;

    // The WAV is committed last; if that fails, the MIDI output has already replaced its target.
    return tone ? tone->commit() : juce::Result::ok();
}
