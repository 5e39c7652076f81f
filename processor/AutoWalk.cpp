// The auto walk: on every tick of its clock the cursor takes the step the held keys set.

#include "processor/BlockContext.h"
#include "processor/MidiMessages.h"
#include "processor/PluginProcessor.h"

#include <cmath>

namespace
{
constexpr double pitchWheelCentre = 8192.0;

// Hosts report all kinds of values while they start, loop and seek. Positions outside this
// window cannot anchor a grid: the clock then runs free. Negative positions are real ones
// (a count-in or pre-roll plays up to bar one) and keep the clock on the grid.
constexpr double largestUsablePpq = 1.0e9;

bool isUsablePosition (double ppq) noexcept
{
    return std::isfinite (ppq) && std::abs (ppq) < largestUsablePpq;
}

bool isUsableTempo (double bpm) noexcept
{
    return std::isfinite (bpm) && bpm > 0.0 && bpm <= autowalk::largestUsableBpm;
}
} // namespace

void PluginProcessor::restartAutoWalkClock (BlockContext& block, int position) noexcept
{
    autoWalkClock = {};
    block.firstTickPosition = juce::jmax (block.firstTickPosition, position);
}

void PluginProcessor::setAutoWalkNote (BlockContext& block, int note, int channel, int position) noexcept
{
    autoWalkNote = note;
    autoWalkNoteChannel = channel;
    block.autoWalkNoteStart = position;
}

void PluginProcessor::forgetSilencedAutoWalkNote (BlockContext& block, int position)
{
    // A host's all-notes-off between the note's start and this position already ended it: no
    // note-off may follow. The note pass met the message before the ticks were laid, and only
    // forgot the note sounding then; a note a tick started before the message is forgotten here.
    if (autoWalkNote < 0)
        return;

    const int silencedAt = block.silencedWithin (autoWalkNoteChannel, block.autoWalkNoteStart, position);

    if (silencedAt < 0)
        return;

    toneNoteOff (block, autoWalkNote, silencedAt);

    const bool startedInThisBlock = block.autoWalkNoteStart >= 0;

    if (startedInThisBlock && soundingNote == autoWalkNote && soundingChannel == autoWalkNoteChannel)
        soundingNote = soundingSource = -1;

    autoWalkNote = -1;
}

double PluginProcessor::autoWalkTickLength() const noexcept
{
    const int speed = autoWalkSpeedParam != nullptr ? autoWalkSpeedParam->get() : 3;
    const int unit = autoWalkUnitParam != nullptr ? autoWalkUnitParam->get() : 0;
    return autowalk::noteLengthBeats (speed, unit);
}

int PluginProcessor::stepsPerTick() const noexcept
{
    // Counted on the key map the ticks step over, the one the block read.
    const int enabledCount = blockKeyCounts.below.back();

    // The wheel at full travel adds or removes an octave's worth of enabled keys.
    const double bend = std::round ((pitchWheelValue - pitchWheelCentre) / pitchWheelCentre * juce::jmax (1, enabledCount));
    return (int) bend + autoWalkStep;
}

void PluginProcessor::runAutoWalk (BlockContext& block)
{
    if (! autoWalkEnabled)
    {
        if (autoWalkState != AutoWalkState::Off)
        {
            autoWalkState = AutoWalkState::Off;
            autoWalkStep = 0;
            restartAutoWalkClock (block, 0);
        }

        return;
    }

    if (autoWalkState == AutoWalkState::Off || autoWalkState == AutoWalkState::Released)
        return;

    const double len = autoWalkTickLength();
    const double sampleRate = getSampleRate();

    if (! (std::isfinite (sampleRate) && sampleRate > 0.0) || block.numSamples <= 0)
        return;

    std::optional<double> hostPosition;

    if (auto* host = getPlayHead())
    {
        if (const auto position = host->getPosition(); position.hasValue() && position->getIsPlaying())
        {
            if (const auto ppq = position->getPpqPosition(); ppq.hasValue() && isUsablePosition (*ppq))
            {
                if (const auto bpm = position->getBpm(); bpm.hasValue())
                {
                    // A stopped or reversed tempo moves the grid nowhere: no ticks this block.
                    if (std::isfinite (*bpm) && *bpm <= 0.0)
                        return;

                    if (isUsableTempo (*bpm))
                        lastBpm = *bpm;
                }

                hostPosition = *ppq;
            }
        }
    }

    autowalk::Ticks ticks;

    if (hostPosition.has_value())
    {
        const double startPpq = *hostPosition;
        const double endPpq = startPpq + (block.numSamples / sampleRate) * (lastBpm / 60.0);

        if (! (endPpq > startPpq))
            return;

        ticks = autowalk::syncedTicks (autoWalkClock, startPpq, endPpq, len, block.numSamples);
    }
    else
    {
        const double stepSamples = sampleRate * len * 60.0 / lastBpm;

        if (! (std::isfinite (stepSamples) && stepSamples > 0.0))
            return;

        ticks = autowalk::freeRunningTicks (autoWalkClock, stepSamples, block.numSamples);
    }

    const int delta = stepsPerTick();

    // The grid is laid from the block's start, but a tick must not come before the key that
    // restarted the clock in this block: it would end that key's note before the note begins.
    // Such ticks are dropped rather than moved; the grid goes on from the key.
    for (int i = 0; i < ticks.count; ++i)
        if (ticks.offsets[(size_t) i] >= block.firstTickPosition)
            playTick (block, ticks.offsets[(size_t) i], delta);
}

void PluginProcessor::playTick (BlockContext& block, int position, int delta)
{
    // Follow key-map changes made since the last tick, by the editor or by snap keys.
    const auto& keys = blockKeyMap;
    int tickNote = keymap::nearestEnabledNote (keys, lastOutput);
    cursor = keymap::nearestEnabledPitchClass (keys, cursor);

    if (delta != 0)
    {
        cursor = keymap::stepEnabledKeys (keys, cursor, delta);

        if (cursor >= 0 && cursor <= 127)
            tickNote = cursor;
    }

    lastOutput = tickNote;
    forgetSilencedAutoWalkNote (block, position);

    const bool overlap = tickNote != autoWalkNote && overlapNotes;

    // The note-off goes out on the channel its note-on used, which is not always the channel
    // of the latest key: a key on another channel changes only the ticks to come.
    if (autoWalkNote >= 0 && ! overlap)
        sendNoteOff (block, autoWalkNoteChannel, autoWalkNote, position);

    const int wheel = modWheelValue;
    const int velocity = juce::jlimit (1, 127, modWheelToVel && wheel > 0 ? wheel : autoWalkVelocity);
    sendNoteOn (block, autoWalkChannel, tickNote, velocity, position);

    if (autoWalkNote >= 0 && overlap)
        sendNoteOffAfterOverlap (block, autoWalkNoteChannel, autoWalkNote, position);

    setAutoWalkNote (block, tickNote, autoWalkChannel, position);
    soundingNote = tickNote;
    soundingChannel = autoWalkChannel;
    displayNote = tickNote;
}
