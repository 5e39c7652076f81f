/*
 * Writes a stereo WAV through an OutputFile, which commit() moves into place. Calls must come in
 * order: open() makes the stream and the writer, write() appends each block, close() ends the
 * writer, and commit() follows.
 */
#include "ToneFile.h"

namespace
{
constexpr int channels = 2;
} // namespace

ToneFile::ToneFile (const juce::File& target, double rate, int bits)
    : file (target), path (target.getFullPathName()), sampleRate (rate), bitsPerSample (bits)
{
}

juce::Result ToneFile::open()
{
    std::unique_ptr<juce::FileOutputStream> stream;

    if (auto result = file.open (stream); result.failed())
        return result;

    // On success the writer owns the stream.
    writer.reset (juce::WavAudioFormat().createWriterFor (stream.get(), sampleRate, channels, bitsPerSample, {}, 0));

    // On failure the stream is still held here and freed on return.
    if (writer == nullptr)
        return juce::Result::fail ("cannot write " + path + " as a " + juce::String (bitsPerSample) + "-bit WAV file");

    // Given up only after the writer exists, so the stream has exactly one owner at every point.
    stream.release();
    return juce::Result::ok();
}

juce::Result ToneFile::write (const juce::AudioBuffer<float>& block)
{
    // Needs a successful open(), since writer is used without a check.
    if (! writer->writeFromAudioSampleBuffer (block, 0, block.getNumSamples()))
        return juce::Result::fail ("cannot write " + path + " (is the disk full?)");

    return juce::Result::ok();
}

void ToneFile::close()
{
    writer.reset();
}
