#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

/** Everything a host may send a plug-in on its audio thread, block after block, drawn from a
    seed: every kind of channel message on several channels, system-exclusive messages of 3 bytes
    to 64 KB, host automation, MIDI learn, bypass, the test tone switched, transport starts, stops,
    count-ins, loops and tempo changes, and blocks of 1 sample up to the session's largest.

    A block is drawn before it is processed, so the drawing's own allocations stay outside the
    real-time stretch around the plug-in's call.
*/
class HostTraffic
{
public:
    /** What one prepareToPlay promises: a sample rate and the largest block that follows. */
    struct Session
    {
        double sampleRate;
        int maxBlockSize;
    };

    /** Sample rates from 22.05 to 192 kHz, against largest blocks from 1 to 8192 samples. */
    static const std::vector<Session>& sessions();

    /** The largest is the most a juce::MidiBuffer carries, which every wrapper hands the plug-in:
        it keeps an event's size, and its size with a 6-byte header, in 16 bits. */
    static constexpr int smallestSysEx = 3;
    static constexpr int largestSysEx = 65535 - 6;

    /** Room for a block's input and for what a plug-in adds to it, so a host buffer never grows. */
    static constexpr size_t hostMidiBufferBytes = 4 * largestSysEx;

    struct Block
    {
        int numSamples = 0;
        juce::MidiBuffer midi;
        juce::AudioPlayHead::PositionInfo position;
        std::vector<std::pair<int, float>> automation; ///< parameter index and normalised value
        bool bypassed = false;
        bool toneOn = true;
        bool armMidiLearn = false;
    };

    HostTraffic (Session, int numParameters, juce::int64 seed);

    /** Draws the next block into the given one, reusing its MIDI storage. */
    void next (Block&);

private:
    void addChannelMessage (juce::MidiBuffer&, int position);
    void addSysEx (juce::MidiBuffer&, int position);
    void moveTransport (int numSamples);
    juce::AudioPlayHead::PositionInfo position() const;

    Session session;
    int numParameters;
    juce::Random random;
    int blocksDrawn = 0;
    bool bypassed = false, toneOn = true;

    bool playing = false, looping = false;
    double ppq = 0.0, bpm = 120.0, loopStart = 0.0, loopEnd = 4.0;
    juce::int64 samplesPlayed = 0;

    std::vector<juce::uint8> sysExBytes;
};
