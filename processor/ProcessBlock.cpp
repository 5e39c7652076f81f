// One block of processing: the steps in their order, the reset, bypass and the output.

#include "processor/BlockContext.h"
#include "processor/MidiMessages.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr int pitchWheelCentre = 8192;

void clearOutputsWithoutInput (juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs)
{
    for (int channel = numInputs; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}
} // namespace

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    syncSynthSwitch();
    output.startBlock();

    if (keyMapChanged.exchange (false))
        readKeyMap();

    BlockContext block { output, buffer.getNumSamples(), synthEnabled };

    bool resetDue = resetRequested.exchange (false);

    if (auto* host = getPlayHead())
    {
        const auto position = host->getPosition();
        const bool playing = position.hasValue() && position->getIsPlaying();
        resetDue = resetDue || (playing && ! wasPlaying);
        wasPlaying = playing;
    }

    const int transpose = getTranspose();
    resetDue = resetDue || transpose != lastTranspose;
    lastTranspose = transpose;

    if (resetDue)
        applyReset (block);

    for (const auto metadata : midi)
        if (midimessages::isController (metadata))
            handleController (block, metadata.data, block.clamp (metadata.samplePosition));

    // The on-screen keys were played before this block began.
    onScreenKeys.takeEach ([&] (const juce::uint8* data, int numBytes) { handleMessage (block, { data, numBytes, 0 }, 0); });

    for (const auto metadata : midi)
        handleMessage (block, metadata, block.clamp (metadata.samplePosition));

    runAutoWalk (block);
    forgetSilencedAutoWalkNote (block, block.numSamples);
    sendDueNoteOffs (block);

    output.handTo (midi);
    publishPressedNotes();
    clearOutputsWithoutInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
    renderTestTone (block, buffer);
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    // Bypassed, the plug-in is a wire: the walk stops with its note-off, and notes pass through
    // unchanged, merged with the on-screen keys so that each note pairs cleanly downstream.
    output.startBlock();
    BlockContext block { output, buffer.getNumSamples(), synthEnabled };

    sendAllPendingNoteOffs (block);
    stopSoundingNote (block, 0);
    resetWalk (block);
    synth.allNotesOff (false);
    toneSchedule.clear();

    // Read from their bytes, as in the walk: system exclusive passes without touching the heap.
    const auto passThrough = [&] (const juce::uint8* data, int numBytes, int position) {
        if (const auto key = midimessages::readKey (data, numBytes))
        {
            const bool passes = key->down ? notesPassedThrough.press (key->channel, key->note)
                                          : notesPassedThrough.release (key->channel, key->note) == PassedThroughNotes::Release::last;

            if (! passes)
                return;
        }

        block.out.add (data, numBytes, position);
    };

    onScreenKeys.takeEach ([&] (const juce::uint8* data, int numBytes) { passThrough (data, numBytes, 0); });

    for (const auto metadata : midi)
        passThrough (metadata.data, metadata.numBytes, block.clamp (metadata.samplePosition));

    output.handTo (midi);
    publishPressedNotes();
    clearOutputsWithoutInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

//==============================================================================
void PluginProcessor::readKeyMap()
{
    // The key map as the walk sees it, read and counted once: changes from off the audio thread
    // apply from the next block, the snap keys' at once.
    blockKeyMap = getKeyStates();
    blockKeyCounts = keymap::countEnabled (blockKeyMap);
}

void PluginProcessor::syncSynthSwitch()
{
    // Voices sounding when the tone went off would otherwise drone on when it comes back.
    const bool enabled = synthEnabled;

    if (enabled != synthWasEnabled)
        synth.allNotesOff (false);

    synthWasEnabled = enabled;
}

void PluginProcessor::renderTestTone (BlockContext& block, juce::AudioBuffer<float>& buffer)
{
    // An Audio Unit MIDI effect has no audio to play into.
    const bool auMidiEffect = wrapperType == wrapperType_AudioUnit && isMidiEffect();

    if (block.synthOn && ! auMidiEffect)
        toneSchedule.render (synth, buffer, block.numSamples);
    else
        toneSchedule.clear();
}

void PluginProcessor::resetWalk (BlockContext& block)
{
    soundingNote = soundingSource = -1;

    if (block.synthOn)
        toneSchedule.add ({ 0, ToneSchedule::Kind::allNotesOff });

    walkKeys.clear();
    walkKeyOrder.clear();
    snapKeysHeld.clear();
    pressedNotesStale = true;
    anchorPitch = anchorKey = -1;
    lastOutput = displayNote = -1;
    stepOffset = 0;
    stepKey = -1;
    pedalDown = false;
    deferredAnchorRelease = -1;

    autoWalkState = autoWalkEnabled ? AutoWalkState::Released : AutoWalkState::Off;
    autoWalkStep = 0;
    autoWalkNote = -1;
    restartAutoWalkClock (block, 0);
    pitchWheelValue = pitchWheelCentre;
}

void PluginProcessor::applyReset (BlockContext& block)
{
    // The last sounding note gets its note-off and its channel an all-notes-off, even when
    // nothing sounds, so a transport start also silences whatever hangs downstream. Every note
    // ends first, the carried legato note-offs too: as after a host's all-notes-off, nothing of
    // the walk follows the message.
    endPendingNoteOffsAt (block, 0);
    const int note = soundingNote, channel = soundingChannel;
    resetWalk (block);

    if (note >= 0)
        block.out.add (midimessages::noteOff (channel, note), 0);

    block.out.add (midimessages::allNotesOff (channel), 0);
}

void PluginProcessor::publishPressedNotes()
{
    // Once per block at most: the editor only looks between blocks.
    if (! pressedNotesStale)
        return;

    // What the editor shows as held: walk keys as walk pitches and snap keys as themselves. Built
    // from the two sets, so a walk pitch and a snap key of the same number never erase each other.
    pressedNotes.publish (walkKeys | snapKeysHeld);
    pressedNotesStale = false;
}
