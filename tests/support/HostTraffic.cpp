/*
 * Produces a seeded, repeatable stream of host blocks for a plug-in under test. Each call to
 * next() draws a block size, flips the persistent bypass and tone states by chance, adds
 * automation, channel messages and sometimes one system-exclusive message, then moves the
 * transport and records its position in the block. Bypass, tone, transport and blocksDrawn live in
 * the object, so a toggle stays in force until another draw flips it back. sysExBytes is one
 * buffer reused for every system-exclusive message.
 */
#include "support/HostTraffic.h"

#include <cmath>
#include <iterator>

namespace
{
// The controllers the engine treats apart (mod wheel, pedal, the channel-mode messages) come up
// more often than an even draw would bring them; any other number is drawn too.
constexpr int notableControllers[] { 1, 64, 120, 121, 123, 21, 7 };
// Channel messages go to channels 1 to 4.
constexpr int channelsUsed = 4;
// nextInt gives 0 to 23, so a block holds at most 23 channel messages.
constexpr int mostEventsInABlock = 24;

// Each the chance, per block, of one change of the host's state.
constexpr double transportChange = 0.05, tempoChange = 0.03, loopToggle = 0.02, bypassToggle = 0.03,
                 toneToggle = 0.03, learnArming = 0.02, automationChance = 0.25, sysExChance = 0.15;

// nextDouble is in [0, 1), so a probability of 0.05 fires on about one block in twenty and 0 never
// fires.
bool chance (juce::Random& random, double probability)
{
    return random.nextDouble() < probability;
}
} // namespace

const std::vector<HostTraffic::Session>& HostTraffic::sessions()
{
    // Each rate is paired with one largest block size, including a session whose blocks are always
    // a single sample.
    static const std::vector<Session> all { { 22050.0, 256 },  { 44100.0, 8192 }, { 48000.0, 1 },
                                            { 48000.0, 512 },  { 88200.0, 2048 }, { 96000.0, 64 },
                                            { 176400.0, 4096 }, { 192000.0, 8192 } };
    return all;
}

HostTraffic::HostTraffic (Session s, int parameters, juce::int64 seed)
    : session (s), numParameters (parameters), random (seed)
{
    // Later assigns are never larger than largestSysEx, so they fit this storage.
    sysExBytes.reserve ((size_t) largestSysEx);
}

void HostTraffic::next (Block& block)
{
    // The extremes come up often: one sample, and the largest block the host announced.
    const auto sizeDraw = random.nextInt (10);
    // A draw of 0 (one in ten) gives 1, a draw of 1 gives the maximum, and otherwise 1 +
    // nextInt(max) gives 1 to max; with max 512 that is 1 to 512.
    block.numSamples = sizeDraw == 0 ? 1 : sizeDraw == 1 ? session.maxBlockSize : 1 + random.nextInt (session.maxBlockSize);

    if (chance (random, bypassToggle))
        bypassed = ! bypassed;
    if (chance (random, toneToggle))
        toneOn = ! toneOn;

    block.bypassed = bypassed;
    block.toneOn = toneOn;
    // Unlike bypass and tone, learn arming is not kept between blocks: it holds for this block
    // only.
    block.armMidiLearn = chance (random, learnArming);

    block.automation.clear();
    // The loop runs from nextInt(3), which is 0 to 2, down to 0, so one to three changes, each to
    // an index below numParameters with a value in [0, 1).
    if (numParameters > 0 && chance (random, automationChance))
        for (int i = random.nextInt (3); i >= 0; --i)
            block.automation.emplace_back (random.nextInt (numParameters), random.nextFloat());

    block.midi.clear();
    // Positions are drawn below numSamples, so every message falls inside the block.
    for (int i = random.nextInt (mostEventsInABlock); i > 0; --i)
        addChannelMessage (block.midi, random.nextInt (block.numSamples));

    // The first block carries the smallest and the largest system-exclusive messages.
    if (blocksDrawn == 0)
    {
        // MidiBuffer copies the bytes it is given, so the same buffer can be refilled for the
        // largest message that follows.
        sysExBytes.assign ((size_t) smallestSysEx, 0);
        addSysEx (block.midi, 0);
        sysExBytes.assign ((size_t) largestSysEx, 0);
        addSysEx (block.midi, block.numSamples - 1);
    }
    else if (chance (random, sysExChance))
    {
        // Sizes spread evenly over their logarithm: as many short messages as long ones.
        const auto logSize = std::log ((double) smallestSysEx)
                           + random.nextDouble() * (std::log ((double) largestSysEx) - std::log ((double) smallestSysEx));
        // The logarithm is spread evenly between the two ends; a draw of 0.5 gives about the
        // square root of 3 × 65529, which rounds to 443. jlimit keeps rounding at either end
        // inside the range.
        sysExBytes.assign ((size_t) juce::jlimit (smallestSysEx, largestSysEx, (int) std::lround (std::exp (logSize))), 0);
        addSysEx (block.midi, random.nextInt (block.numSamples));
    }

    moveTransport (block.numSamples);
    block.position = position();
    ++blocksDrawn;
}

// Of the eight cases, note-on takes two, so it comes up twice as often as each other kind.
void HostTraffic::addChannelMessage (juce::MidiBuffer& midi, int samplePosition)
{
    const auto channel = 1 + random.nextInt (channelsUsed);
    const auto note = random.nextInt (128);
    const auto value = random.nextInt (128);

    switch (random.nextInt (8))
    {
        case 0:
        // A note-on with velocity 0 would read as a note-off, so the velocity is raised to at
        // least 1.
        case 1: midi.addEvent (juce::MidiMessage::noteOn (channel, note, (juce::uint8) juce::jmax (1, value)), samplePosition); break;
        case 2: midi.addEvent (juce::MidiMessage::noteOff (channel, note, (juce::uint8) value), samplePosition); break;
        case 3: midi.addEvent (juce::MidiMessage::aftertouchChange (channel, note, value), samplePosition); break;
        case 4:
        {
            // Half the controllers come from the notable list; the others may be any number from 0
            // to 127.
            const auto controller = random.nextBool() ? notableControllers[random.nextInt ((int) std::size (notableControllers))]
                                                      : random.nextInt (128);
            midi.addEvent (juce::MidiMessage::controllerEvent (channel, controller, value), samplePosition);
            break;
        }
        case 5: midi.addEvent (juce::MidiMessage::programChange (channel, value), samplePosition); break;
        case 6: midi.addEvent (juce::MidiMessage::channelPressureChange (channel, value), samplePosition); break;
        // Covers the full 14-bit range, 0 to 16383.
        default: midi.addEvent (juce::MidiMessage::pitchWheel (channel, random.nextInt (16384)), samplePosition); break;
    }
}

void HostTraffic::addSysEx (juce::MidiBuffer& midi, int samplePosition)
{
    // The first and last bytes frame the message, and the bytes between stay below 128, so no
    // status byte appears inside it; a 3-byte message carries one data byte.
    sysExBytes.front() = 0xf0;
    for (size_t i = 1; i + 1 < sysExBytes.size(); ++i)
        sysExBytes[i] = (juce::uint8) random.nextInt (128);
    sysExBytes.back() = 0xf7;

    midi.addEvent (sysExBytes.data(), (int) sysExBytes.size(), samplePosition);
}

void HostTraffic::moveTransport (int numSamples)
{
    if (chance (random, transportChange))
    {
        // A start sets a new position: a count-in of 4 or 8 beats before zero, or a whole beat
        // from 0 to 63.
        playing = ! playing;

        // A start may come with a count-in: the host plays from before the first bar.
        if (playing)
            ppq = random.nextBool() ? -4.0 * (1 + random.nextInt (2)) : random.nextInt (64);
    }

    if (chance (random, tempoChange))
        bpm = 20.0 + random.nextDouble() * 280.0;

    if (chance (random, loopToggle))
    {
        looping = ! looping;
        // Loop points are redrawn on every toggle, including a switch-off: they start at beat 0 to
        // 15 and end 1 to 8 beats later.
        loopStart = random.nextInt (16);
        loopEnd = loopStart + 1 + random.nextInt (8);
    }

    if (! playing)
        return;

    // Beats moved equal seconds times beats per second; 512 samples at 48 kHz and 120 bpm advance
    // by 0.0213 beats.
    ppq += numSamples / session.sampleRate * bpm / 60.0;
    samplesPlayed += numSamples;

    // With a loop from 2 to 4, a position of 4.5 wraps to 2 + fmod(2.5, 2) = 2.5; a position still
    // before the loop start is left alone.
    if (looping && ppq >= loopEnd)
        ppq = loopStart + std::fmod (ppq - loopStart, loopEnd - loopStart);
}

juce::AudioPlayHead::PositionInfo HostTraffic::position() const
{
    juce::AudioPlayHead::PositionInfo info;
    info.setIsPlaying (playing);
    info.setIsLooping (looping);
    info.setLoopPoints (juce::AudioPlayHead::LoopPoints { loopStart, loopEnd });
    info.setBpm (bpm);
    info.setTimeSignature (juce::AudioPlayHead::TimeSignature { 4, 4 });
    info.setPpqPosition (ppq);
    info.setPpqPositionOfLastBarStart (std::floor (ppq / 4.0) * 4.0);
    info.setTimeInSamples (samplesPlayed);
    info.setTimeInSeconds ((double) samplesPlayed / session.sampleRate);
    return info;
}
