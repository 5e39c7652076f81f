// processBlock and the rules by which held keys walk over the key map.

#include "processor/BlockContext.h"
#include "processor/MidiLearnPoster.h"
#include "processor/MidiMessages.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr int modWheelController = 1;
constexpr int sustainController = 64;
constexpr int allSoundOffController = 120;
constexpr int allNotesOffController = 123;
// Pedal values from 64 up count as down, lower ones as up.
constexpr int pedalThreshold = 64;
// The resting value of the 14-bit pitch wheel.
constexpr int pitchWheelCentre = 8192;

bool isInMidiRange (int note) noexcept { return note >= 0 && note <= 127; }

// Integer division truncates: 100 gives 4800 / 127 = 37, so +13.
int learntTransposeFor (int controllerValue) noexcept
{
    // 0 → −24, 64 → 0, 127 → +24, truncating.
    return controllerValue * 48 / 127 - 24;
}

// Output channels beyond the inputs are zeroed, so they never keep the samples the buffer held
// before this block.
void clearOutputsWithoutInput (juce::AudioBuffer<float>& buffer, int numInputs, int numOutputs)
{
    for (int channel = numInputs; channel < juce::jmin (numOutputs, buffer.getNumChannels()); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());
}
} // namespace

//==============================================================================
void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    syncSynthSwitch();
    startOutput();
    BlockContext block { outputMidi, buffer.getNumSamples(), synthEnabled };

    // The exchange clears the request, so one request causes one reset.
    bool resetDue = resetRequested.exchange (false);

    // A reset is also due when the transport goes from stopped to playing; a host that gives no
    // position counts as stopped.
    if (auto* host = getPlayHead())
    {
        const auto position = host->getPosition();
        const bool playing = position.hasValue() && position->getIsPlaying();
        resetDue = resetDue || (playing && ! wasPlaying);
        wasPlaying = playing;
    }

    const int transpose = getTranspose();
    // Held walk pitches were stored as key plus the old transpose, and releases are matched with
    // the current one, so a transpose change ends the walk.
    resetDue = resetDue || transpose != lastTranspose;
    lastTranspose = transpose;

    // Saved before resetWalk clears them, so the sounding note can still be ended below.
    const int savedNote = soundingNote, savedChannel = soundingChannel;

    if (resetDue)
        resetWalk (block);

    keyboardState.processNextMidiBuffer (midi, 0, block.numSamples, true);

    // Note-offs delayed past the end of the last block go out before anything of this block.
    sendCarriedNoteOffs (block);

    if (resetDue)
    {
        // The reset note-off and all-notes-off go out at sample 0, after the carried note-offs.
        if (savedNote >= 0)
            block.out.addEvent (midimessages::noteOff (savedChannel, savedNote), 0);

        block.out.addEvent (midimessages::allNotesOff (savedChannel), 0);
    }

    // Controllers go first, so a learnt transpose or pedal change holds for every note of the
    // block whatever its position; the second pass below also forwards them.
    for (const auto metadata : midi)
        if (midimessages::isController (metadata))
            handleController (block, metadata.getMessage(), block.clamp (metadata.samplePosition));

    for (const auto metadata : midi)
        handleMessage (block, metadata.getMessage(), block.clamp (metadata.samplePosition));

    runAutoWalk (block);

    // The built output replaces the host's MIDI; the host's storage becomes outputMidi and is
    // cleared at the next block.
    midi.swapWith (outputMidi);
    publishPressedNotes();
    clearOutputsWithoutInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());

    const bool auMidiEffect = wrapperType == wrapperType_AudioUnit && isMidiEffect();

    // Tones reach the synth through the direct note calls made while the MIDI was handled, so its
    // MIDI input here is empty.
    if (block.synthOn && ! auMidiEffect)
        synth.renderNextBlock (buffer, juce::MidiBuffer(), 0, block.numSamples);
}

void PluginProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    juce::ScopedNoDenormals noDenormals;

    // Bypassed, the plug-in is a wire: the walk stops with its note-off, and notes pass through
    // unchanged. Only note-offs whose note-on went through are passed, so nothing downstream
    // ever sees a note-off it did not get a note-on for.
    startOutput();
    BlockContext block { outputMidi, buffer.getNumSamples(), synthEnabled };

    keyboardState.processNextMidiBuffer (midi, 0, block.numSamples, true);
    sendCarriedNoteOffs (block);
    // Ends any walk note at sample 0 and clears the walk, so a bypassed block starts with no walk
    // state.
    applyReset (block, 0);
    // Bypassed blocks render no tone, so the voices stop at once rather than fade.
    synth.allNotesOff (0, false);

    for (const auto metadata : midi)
    {
        const auto message = metadata.getMessage();
        const int position = block.clamp (metadata.samplePosition);

        // Each note-on that passes is recorded, so its matching note-off may pass later, even
        // after bypass ends.
        if (message.isNoteOn())
            notesPassedThrough.noteOn (message.getChannel(), message.getNoteNumber());
        else if (message.isNoteOff() && ! notesPassedThrough.takeNoteOff (message.getChannel(), message.getNoteNumber()))
            continue;

        block.out.addEvent (message, position);
    }

    midi.swapWith (outputMidi);
    publishPressedNotes();
    clearOutputsWithoutInput (buffer, getTotalNumInputChannels(), getTotalNumOutputChannels());
}

//==============================================================================
void PluginProcessor::startOutput()
{
    // The output buffer trades storage with the host's buffer every block. Both keep room for
    // thousands of events, so a busy block does not grow either on the audio thread (only the
    // first swap with a host buffer smaller than this may have to).
    outputMidi.clear();
    outputMidi.ensureSize (outputCapacityBytes);
}

void PluginProcessor::syncSynthSwitch()
{
    // Voices sounding when the tone went off would otherwise drone on when it comes back.
    const bool enabled = synthEnabled;

    if (enabled != synthWasEnabled)
        synth.allNotesOff (0, false);

    synthWasEnabled = enabled;
}

void PluginProcessor::resetWalk (BlockContext& block)
{
    // Clears the walk without sending any note-off; callers that must end the sounding note save
    // it first and send the note-off themselves.
    soundingNote = soundingSource = -1;

    if (block.synthOn)
        synth.allNotesOff (1, true);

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

    // An enabled auto walk waits in Released for the next key; soundingChannel is kept.
    autoWalkState = autoWalkEnabled ? AutoWalkState::Released : AutoWalkState::Off;
    autoWalkStep = 0;
    autoWalkNote = -1;
    restartAutoWalkClock (block, 0);
    pitchWheelValue = pitchWheelCentre;
}

void PluginProcessor::applyReset (BlockContext& block, int position)
{
    // Read before resetWalk clears soundingNote.
    const int note = soundingNote, channel = soundingChannel;
    resetWalk (block);

    if (note >= 0)
        block.out.addEvent (midimessages::noteOff (channel, note), position);
}

void PluginProcessor::sendCarriedNoteOffs (BlockContext& block)
{
    for (int i = 0; i < pendingNoteOffs.size(); ++i)
    {
        const auto& carried = pendingNoteOffs[i];
        // Their offsets were stored relative to the start of this block by
        // sendNoteOffAfterOverlap.
        sendNoteOff (block, carried.channel, carried.note, block.clamp (carried.offset));
    }

    pendingNoteOffs.clear();
}

//==============================================================================
void PluginProcessor::handleController (BlockContext& block, const juce::MidiMessage& message, int position)
{
    const int controller = message.getControllerNumber();
    const int value = message.getControllerValue();

    // The plain load keeps the write off the common path; the exchange lets only one controller
    // claim an armed learn.
    if (midiLearnArmed.load() && midiLearnArmed.exchange (false))
    {
        transposeMidiCC = controller;
        midiLearnPoster->post (controller);
    }

    // The controller just learnt also sets the transpose from this same message.
    const int learnt = transposeMidiCC;

    if (learnt >= 0 && controller == learnt)
        setTranspose (learntTransposeFor (value));

    if (controller == modWheelController)
        modWheelValue = value;
    else if (controller == sustainController && pedalHoldsAnchor)
        handlePedal (block, value, position);
}

void PluginProcessor::handlePedal (BlockContext& block, int value, int position)
{
    if (value >= pedalThreshold)
    {
        pedalDown = true;
        return;
    }

    // Repeated pedal-up values after the first do nothing.
    if (! pedalDown)
        return;

    pedalDown = false;

    if (deferredAnchorRelease >= 0)
        releaseDeferredAnchor (block, position);
}

void PluginProcessor::releaseDeferredAnchor (BlockContext& block, int position)
{
    const int transpose = getTranspose();
    // The deferred value is a key number, so its pitch is taken with the current transpose.
    const int pitch = deferredAnchorRelease + transpose;
    deferredAnchorRelease = -1;

    walkKeys.erase (pitch);
    walkKeyOrder.eraseFirst (pitch);

    // Emptiness is judged on the held keys, as for an ordinary release.
    const bool allReleased = walkKeys.empty();

    if (allReleased)
        walkKeyOrder.clear();

    pressedNotesStale = true;

    if (! allReleased)
    {
        // After a deferred release the newest held key becomes the anchor; an ordinary release
        // passes it to the oldest instead.
        anchorPitch = walkKeyOrder.back();
        anchorKey = walkKeyOrder.back() - transpose;
        return;
    }

    // With no key left the walk ends as an ordinary last release does.
    stopSoundingNote (block, position);
    anchorPitch = anchorKey = -1;
    lastOutput = displayNote = -1;
    stepOffset = 0;
    stepKey = -1;

    if (autoWalkEnabled && autoWalkState != AutoWalkState::Off)
        stopAutoWalkOnLastRelease();
}

//==============================================================================
void PluginProcessor::handleMessage (BlockContext& block, const juce::MidiMessage& message, int position)
{
    // Using the framework's default tests, a note-on of velocity 0 is not a note-on here but is
    // taken as a note-off below.
    if (message.isNoteOn())
    {
        const int note = message.getNoteNumber();

        if (isWalkKey (note))
        {
            // The role is recorded so the release is handled the same way even if the walk range
            // changes meanwhile.
            keyRoles.press (message.getChannel(), note, KeyRoles::Role::walk);
            handleWalkKeyDown (block, note, message.getVelocity(), message.getChannel(), position);
        }
        else
        {
            keyRoles.press (message.getChannel(), note, KeyRoles::Role::snap);
            handleSnapKeyDown (note, message.getVelocity());
        }

        return;
    }

    // A release goes to the output, the walk or the snap keys, in that order of precedence.
    if (message.isNoteOff())
    {
        const int note = message.getNoteNumber();

        // A note that went through while bypassed is still a plain note to whoever got it.
        if (notesPassedThrough.takeNoteOff (message.getChannel(), note))
            block.out.addEvent (message, position);
        else if (isWalkKeyOnRelease (keyRoles.release (message.getChannel(), note), note))
            handleWalkKeyUp (block, note, position);
        else
            handleSnapKeyUp (note);

        return;
    }

    const bool isWheel = message.isPitchWheel();

    if (isWheel)
    {
        pitchWheelValue = message.getPitchWheelValue();
        // Marks the stored wheel value as coming from MIDI input.
        pitchWheelFromEditor = false;
    }

    const bool walking = autoWalkEnabled
                         && (autoWalkState == AutoWalkState::Repeat || autoWalkState == AutoWalkState::Walk);

    // During an auto walk the wheels steer the walk instead of reaching the output.
    if (walking && (isWheel || message.isControllerOfType (modWheelController)))
        return;

    // All-notes-off and all-sound-off end the walk, and are then forwarded like any other message.
    if (message.isControllerOfType (allNotesOffController) || message.isControllerOfType (allSoundOffController))
        applyReset (block, position);

    block.out.addEvent (message, position);
}

bool PluginProcessor::isWalkKey (int note) const noexcept
{
    // Both range ends count as walk keys.
    return note >= keySnapStart && note <= keySnapEnd;
}

bool PluginProcessor::isWalkKeyOnRelease (KeyRoles::Role pressedAs, int note) const noexcept
{
    // Keys are released as what they were when pressed, even if the range moved meanwhile.
    if (pressedAs != KeyRoles::Role::none)
        return pressedAs == KeyRoles::Role::walk;

    // A key with no recorded role is judged by the current range.
    return isWalkKey (note);
}

//==============================================================================
void PluginProcessor::handleSnapKeyDown (int note, int velocity)
{
    // The first snap key of a new chord clears the key map unless latched, so the chord replaces
    // the map.
    if (snapKeysHeld.empty() && ! keyboardLatch)
        for (auto& state : keyStates)
            state = false;

    keyStates[(size_t) keymap::pitchClass (note)] = true;
    keyStateListeners.call ([] (KeyStateListener& l) { l.keyStatesChanged(); });

    snapKeysHeld.insert (note);
    pressedNotesStale = true;
    // Velocity is kept per pitch class, so later keys of the same class overwrite it.
    keySnapVelocity[(size_t) keymap::pitchClass (note)] = velocity;
}

void PluginProcessor::handleSnapKeyUp (int note)
{
    // Only a key that was held marks the shown notes stale.
    if (snapKeysHeld.erase (note))
        pressedNotesStale = true;
}

void PluginProcessor::handleWalkKeyDown (BlockContext& block, int note, int velocity, int channel, int position)
{
    const int transpose = getTranspose();
    const int pitch = note + transpose;
    const auto keys = getKeyStates(); // one consistent key map for the whole decision

    // Only this thread writes the held keys, so reading them needs no lock.
    const bool firstKey = walkKeys.empty();

    if (firstKey)
    {
        // Nothing should sound with no walk key held; if it does, it ends before the new walk.
        stopSoundingNote (block, position);

        anchorPitch = pitch;
        anchorKey = note;
        // Prefers the nearest enabled pitch class; if that falls outside 0–127, the nearest
        // enabled note is played instead.
        cursor = keymap::nearestEnabledPitchClass (keys, pitch);
        const int played = isInMidiRange (cursor) ? cursor : keymap::nearestEnabledNote (keys, pitch);

        displayNote = lastOutput = played;
        soundingNote = played;
        soundingChannel = channel;
        soundingSource = pitch;
        sendNoteOn (block, channel, played, velocity, position);

        // An auto walk starts by repeating the first note.
        if (autoWalkEnabled)
        {
            autoWalkState = AutoWalkState::Repeat;
            autoWalkStep = 0;
            autoWalkVelocity = velocity;
            autoWalkChannel = channel;
            setAutoWalkNote (played, channel);
            restartAutoWalkClock (block, position);
        }
    }
    else
    {
        const int anchor = anchorPitch;
        // Steps are counted in keys, from the anchor snapped to the key map to the new key.
        const int snappedAnchor = keymap::nearestEnabledNote (keys, anchor - transpose);
        int steps = keymap::countEnabledSteps (keys, snappedAnchor, note);

        // A key above the anchor always walks up, one below always down, by at least one key.
        const int distance = pitch - anchor;

        // Example: anchor 60, new pitch 62, no enabled key between them: steps comes out 0 and is
        // forced to 1. The same pitch pressed again walks up one.
        if (distance > 0 && steps <= 0)
            steps = 1;
        else if (distance < 0 && steps >= 0)
            steps = -1;
        else if (distance == 0 && steps == 0)
            steps = 1;

        stepOffset = distance;
        stepKey = pitch;

        const bool autoWalking = autoWalkEnabled
                                 && (autoWalkState == AutoWalkState::Repeat || autoWalkState == AutoWalkState::Walk);
        int played = -1;

        // During an auto walk, pressing a key sends no note here; it only changes the walk's step
        // below.
        if (! autoWalking)
        {
            const int previous = soundingNote, previousChannel = soundingChannel;

            cursor = keymap::stepEnabledKeys (keys, cursor, steps);
            const int last = lastOutput;
            // Out of MIDI range, the previous output note is repeated, or failing that the nearest
            // enabled note.
            played = isInMidiRange (cursor) ? cursor : (last >= 0 ? last : keymap::nearestEnabledNote (keys, cursor));

            displayNote = lastOutput = played;
            soundingNote = played;
            soundingChannel = channel;
            soundingSource = pitch;

            if (previous >= 0)
            {
                // Only a different note may overlap; a delayed note-off of the same note would cut
                // the note-on sent just after it.
                if (played != previous && overlapNotes)
                    sendNoteOffAfterOverlap (block, previousChannel, previous, position);
                else
                    sendNoteOff (block, previousChannel, previous, position);
            }

            sendNoteOn (block, channel, played, velocity, position);
        }

        if (autoWalkEnabled)
        {
            autoWalkState = AutoWalkState::Walk;
            autoWalkStep = steps;
            autoWalkVelocity = velocity;
            autoWalkChannel = channel;

            // played stays -1 while auto walking, so the walk's note and clock are left as they
            // are.
            if (played >= 0)
            {
                setAutoWalkNote (played, channel);
                restartAutoWalkClock (block, position);
            }
        }
    }

    // Recorded after the decision, so firstKey reflected only the keys held before this one.
    walkKeys.insert (pitch);
    walkKeyOrder.append (pitch);
    pressedNotesStale = true;
}

void PluginProcessor::handleWalkKeyUp (BlockContext& block, int note, int position)
{
    const int transpose = getTranspose();
    const int pitch = note + transpose;

    // With the pedal down, the anchor key stays held; its key number is remembered and released
    // when the pedal comes up.
    if (pedalHoldsAnchor && pedalDown && pitch == anchorPitch)
    {
        deferredAnchorRelease = note;
        return;
    }

    // A release of a pitch that is not held changes nothing.
    if (! walkKeys.erase (pitch))
        return;

    walkKeyOrder.eraseFirst (pitch);

    // With releaseMode set, the note stops when the key it came from is released; otherwise only
    // when the last key is released.
    bool releaseNow = releaseMode != 0 ? pitch == soundingSource : walkKeys.empty();

    if (pitch == anchorPitch && ! walkKeyOrder.empty())
    {
        // The oldest remaining key becomes the anchor.
        anchorPitch = walkKeyOrder.front();
        anchorKey = walkKeyOrder.front() - transpose;
    }

    if (pitch == stepKey)
    {
        stepOffset = 0;
        stepKey = -1;
    }

    const bool allReleased = walkKeys.empty();
    const int remaining = walkKeys.size();

    if (allReleased)
        walkKeyOrder.clear();

    pressedNotesStale = true;

    // While keys remain, an auto walk keeps its note sounding; with a single key left, walking
    // falls back to repeating.
    if (autoWalkEnabled && autoWalkState != AutoWalkState::Off)
    {
        if (! allReleased)
        {
            if (remaining == 1 && autoWalkState == AutoWalkState::Walk)
            {
                autoWalkState = AutoWalkState::Repeat;
                autoWalkStep = 0;
            }

            return;
        }

        stopAutoWalkOnLastRelease();
        // The last release ends the auto walk and its note.
        releaseNow = true;
    }

    // With no walk key left nothing may go on sounding, whichever key started the note.
    if (releaseNow || allReleased)
        stopSoundingNote (block, position);

    if (allReleased)
    {
        // With every key up, the walk forgets its notes and anchor.
        displayNote = lastOutput = -1;
        soundingSource = -1;
        anchorPitch = anchorKey = -1;
    }
}

void PluginProcessor::stopAutoWalkOnLastRelease()
{
    autoWalkState = AutoWalkState::Released;
    autoWalkStep = 0;
    autoWalkNote = -1;
    // The wheel steered the walk, so it returns to centre once the walk ends.
    pitchWheelValue = pitchWheelCentre;
}

//==============================================================================
void PluginProcessor::publishPressedNotes()
{
    // Once per block at most: the editor only looks between blocks, and the lock is shared.
    if (! pressedNotesStale)
        return;

    pressedNotesStale = false;

    // What the editor shows as held: walk keys as walk pitches and snap keys as themselves. Built
    // from the two sets, so a walk pitch and a snap key of the same number never erase each other.
    const auto held = walkKeys | snapKeysHeld;

    // The lock is held only for the copy, keeping the editor's wait short.
    const std::lock_guard lock (stateMutex);
    pressedNotes = held;
}

//==============================================================================
void PluginProcessor::sendNoteOn (BlockContext& block, int channel, int note, int velocity, int position)
{
    block.out.addEvent (midimessages::noteOn (channel, note, velocity), position);

    // Velocity is clamped and scaled to 0–1: 100 gives about 0.787.
    if (block.synthOn)
        synth.noteOn (1, note, (float) juce::jlimit (0, 127, velocity) / 127.0f);
}

void PluginProcessor::sendNoteOff (BlockContext& block, int channel, int note, int position)
{
    block.out.addEvent (midimessages::noteOff (channel, note), position);

    if (block.synthOn)
        synth.noteOff (1, note, 0.0f, true);
}

void PluginProcessor::sendNoteOffAfterOverlap (BlockContext& block, int channel, int note, int position)
{
    // A note-off past the block is carried with its offset in the next block: with 512 samples,
    // position 500 and an overlap of 64, it goes at sample 52 of the next block.
    const int offPosition = position + overlapSamples;

    if (offPosition < block.numSamples)
        sendNoteOff (block, channel, note, offPosition);
    else if (! pendingNoteOffs.push ({ channel, note, offPosition - block.numSamples }))
        sendNoteOff (block, channel, note, block.clamp (offPosition));
}

void PluginProcessor::stopSoundingNote (BlockContext& block, int position)
{
    // Does nothing when no note sounds; otherwise the note and its source are cleared after the
    // note-off.
    if (soundingNote < 0)
        return;

    sendNoteOff (block, soundingChannel, soundingNote, position);
    soundingNote = soundingSource = -1;
}
