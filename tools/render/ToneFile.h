#pragma once

#include "OutputFile.h"

#include <juce_audio_formats/juce_audio_formats.h>

/** The test tone, written block by block as it is rendered: a stereo WAV file of 32-bit float
    or 24-bit integer samples. */
class ToneFile
{
public:
    ToneFile (const juce::File& target, double sampleRate, int bitsPerSample);

    juce::Result open();
    juce::Result write (const juce::AudioBuffer<float>& block);

    /** Completes the file's header; commit() then puts it in place. */
    void close();
    juce::Result commit() const { return file.commit(); }

private:
    OutputFile file;
    juce::String path;
    double sampleRate;
    int bitsPerSample;
    std::unique_ptr<juce::AudioFormatWriter> writer;
};
