// The controller pass (MIDI learn, the learnt transpose controller, mod wheel, sustain pedal)
// and the host's all-notes-off.

#include "processor/BlockContext.h"
#include "processor/MidiLearnPoster.h"
#include "processor/PluginProcessor.h"
#include "processor/ProcessorParameters.h"

namespace
{
constexpr int modWheelController = 1;
constexpr int sustainController = 64;
constexpr int pedalThreshold = 64;

int learntTransposeFor (int controllerValue) noexcept
{
    // 0 → −24, 64 → 0, 127 → +24, truncating.
    return controllerValue * 48 / 127 - 24;
}
} // namespace

void PluginProcessor::handleController (BlockContext& block, const juce::uint8* bytes, int position)
{
    const int controller = bytes[1];
    const int value = bytes[2];

    if (midiLearnArmed.load() && midiLearnArmed.exchange (false))
    {
        transposeMidiCC = controller;
        midiLearnPoster->post (controller);
    }

    const int learnt = transposeMidiCC;

    if (learnt >= 0 && controller == learnt)
        learnTranspose (learntTransposeFor (value));

    if (controller == modWheelController)
        modWheelValue = value;
    else if (controller == sustainController && pedalHoldsAnchor)
        handlePedal (block, value, position);
}

void PluginProcessor::learnTranspose (int semitones)
{
    // The parameter's listeners are called under its lock: the audio thread only sets the value
    // (an atomic store), which the walk reads at once, and the message thread tells the listeners.
    if (transposeParam == nullptr)
        return;

    const int clamped = juce::jlimit (parameters::transposeMin, parameters::transposeMax, semitones);

    if (clamped == transposeParam->get())
        return;

    static_cast<juce::AudioProcessorParameter&> (*transposeParam).setValue (transposeParam->convertTo0to1 ((float) clamped));
    midiLearnPoster->announceTranspose();
}

void PluginProcessor::handlePedal (BlockContext& block, int value, int position)
{
    if (value >= pedalThreshold)
    {
        pedalDown = true;
        return;
    }

    if (! pedalDown)
        return;

    pedalDown = false;

    if (deferredAnchorRelease >= 0)
        releaseDeferredAnchor (block, position);
}

void PluginProcessor::releaseDeferredAnchor (BlockContext& block, int position)
{
    const int transpose = getTranspose();
    const int pitch = deferredAnchorRelease + transpose;
    deferredAnchorRelease = -1;

    forgetWalkKey (pitch);

    // Emptiness is judged on the held keys, as for an ordinary release.
    if (! walkKeys.empty())
    {
        anchorPitch = walkKeyOrder.back();
        anchorKey = walkKeyOrder.back() - transpose;
        return;
    }

    walkKeyOrder.clear();
    stopSoundingNote (block, position);
    anchorPitch = anchorKey = -1;
    lastOutput = displayNote = -1;
    stepOffset = 0;
    stepKey = -1;

    if (autoWalkEnabled && autoWalkState != AutoWalkState::Off)
        stopAutoWalkOnLastRelease();
}

void PluginProcessor::handleHostAllNotesOff (BlockContext& block, int channel, int position)
{
    // Hosts send this on transport start and stop, on locate and from panic buttons. The message
    // itself ends the channel's notes downstream, so the walk only forgets what it had sounding
    // there (no note-off of its own may follow); the held keys, the anchor and a running auto
    // walk stay, and the walk sounds again at its next step or tick.
    block.noteSilenced (channel, position);

    if (soundingNote >= 0 && soundingChannel == channel)
    {
        toneNoteOff (block, soundingNote, position);
        soundingNote = soundingSource = -1;
    }

    pendingNoteOffs.dropChannel (channel, position, [&] (const PendingNoteOffs::Entry& e) { toneNoteOff (block, e.note, position); });
}
