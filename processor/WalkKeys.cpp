// Key presses and releases: walk keys walk, snap keys set the key map, the rest passes through.

#include "processor/BlockContext.h"
#include "processor/MidiMessages.h"
#include "processor/PluginProcessor.h"

namespace
{
constexpr int modWheelController = 1;
constexpr int allSoundOffController = 120;
constexpr int allNotesOffController = 123;
constexpr int pitchWheelCentre = 8192;

bool isInMidiRange (int note) noexcept { return note >= 0 && note <= 127; }
} // namespace

void PluginProcessor::handleMessage (BlockContext& block, const juce::MidiMessageMetadata& event, int position)
{
    // Every message is read from its bytes: as a juce::MidiMessage, one longer than a pointer
    // (system exclusive) would take the heap.
    const auto key = midimessages::readKey (event.data, event.numBytes);

    if (! key)
        handleOtherMessage (block, event.data, event.numBytes, position);
    else if (key->down)
        handleKeyDown (block, key->channel, key->note, key->velocity, position);
    else
        handleKeyUp (block, event.data, key->channel, key->note, position);
}

void PluginProcessor::handleKeyDown (BlockContext& block, int channel, int note, int velocity, int position)
{
    if (isWalkKey (note))
    {
        keyRoles.press (channel, note, KeyRoles::Role::walk);
        handleWalkKeyDown (block, note, velocity, channel, position);
    }
    else
    {
        keyRoles.press (channel, note, KeyRoles::Role::snap);
        handleSnapKeyDown (note, velocity);
    }
}

void PluginProcessor::handleKeyUp (BlockContext& block, const juce::uint8* bytes, int channel, int note, int position)
{
    // A note that went through while bypassed is still a plain note to whoever got it.
    const auto passed = notesPassedThrough.release (channel, note);

    if (passed == PassedThroughNotes::Release::last)
        block.out.add (bytes, 3, position);
    else if (passed == PassedThroughNotes::Release::stillHeld)
        return;
    else if (isWalkKeyOnRelease (keyRoles.release (channel, note), note))
        handleWalkKeyUp (block, note, position);
    else
        handleSnapKeyUp (note);
}

void PluginProcessor::handleOtherMessage (BlockContext& block, const juce::uint8* bytes, int numBytes, int position)
{
    const bool isWheel = midimessages::isPitchWheel (bytes, numBytes);
    const int controller = midimessages::isController (bytes, numBytes) ? bytes[1] : -1;

    if (isWheel)
    {
        pitchWheelValue = midimessages::pitchWheelValue (bytes);
        pitchWheelFromEditor = false;
    }

    const bool walking = autoWalkEnabled
                         && (autoWalkState == AutoWalkState::Repeat || autoWalkState == AutoWalkState::Walk);

    // During an auto walk the wheels steer the walk instead of reaching the output.
    if (walking && (isWheel || controller == modWheelController))
        return;

    if (controller == allNotesOffController || controller == allSoundOffController)
        handleHostAllNotesOff (block, (bytes[0] & 0x0f) + 1, position);

    block.out.add (bytes, numBytes, position);
}

bool PluginProcessor::isWalkKey (int note) const noexcept
{
    return keySnapRange.load().contains (note);
}

bool PluginProcessor::isWalkKeyOnRelease (KeyRoles::Role pressedAs, int note) const noexcept
{
    // Keys are released as what they were when pressed, even if the range moved meanwhile.
    if (pressedAs != KeyRoles::Role::none)
        return pressedAs == KeyRoles::Role::walk;

    return isWalkKey (note);
}

//==============================================================================
void PluginProcessor::handleSnapKeyDown (int note, int velocity)
{
    if (snapKeysHeld.empty() && ! keyboardLatch)
        for (auto& state : keyStates)
            state = false;

    keyStates[(size_t) keymap::pitchClass (note)] = true;
    readKeyMap();
    keyStateListeners.call ([] (KeyStateListener& l) { l.keyStatesChanged(); });

    snapKeysHeld.insert (note);
    pressedNotesStale = true;
    keySnapVelocity[(size_t) keymap::pitchClass (note)] = velocity;
}

void PluginProcessor::handleSnapKeyUp (int note)
{
    if (snapKeysHeld.erase (note))
        pressedNotesStale = true;
}

void PluginProcessor::handleWalkKeyDown (BlockContext& block, int note, int velocity, int channel, int position)
{
    const int transpose = getTranspose();
    const int pitch = note + transpose;
    const auto& keys = blockKeyMap;

    // Striking the anchor again while the pedal holds its release keeps the key down: the
    // pedal's rise must not end a walk whose key is held.
    if (deferredAnchorRelease == note)
        deferredAnchorRelease = -1;

    // Only this thread writes the held keys, so reading them needs no lock.
    const bool firstKey = walkKeys.empty();

    if (firstKey)
    {
        // Nothing should sound with no walk key held; if it does, it ends before the new walk.
        stopSoundingNote (block, position);

        anchorPitch = pitch;
        anchorKey = note;
        cursor = keymap::nearestEnabledPitchClass (keys, pitch);
        const int played = isInMidiRange (cursor) ? cursor : keymap::nearestEnabledNote (keys, pitch);

        displayNote = lastOutput = played;
        soundingNote = played;
        soundingChannel = channel;
        soundingSource = pitch;
        sendNoteOn (block, channel, played, velocity, position);

        if (autoWalkEnabled)
        {
            autoWalkState = AutoWalkState::Repeat;
            autoWalkStep = 0;
            autoWalkVelocity = velocity;
            autoWalkChannel = channel;
            setAutoWalkNote (block, played, channel, position);
            restartAutoWalkClock (block, position);
        }
    }
    else
    {
        const int anchor = anchorPitch;
        const int snappedAnchor = keymap::nearestEnabledNote (keys, anchor - transpose);
        int steps = keymap::countEnabledSteps (blockKeyCounts, snappedAnchor, note);

        // A key above the anchor always walks up, one below always down, by at least one key.
        const int distance = pitch - anchor;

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

        if (! autoWalking)
        {
            const int previous = soundingNote, previousChannel = soundingChannel;

            cursor = keymap::stepEnabledKeys (keys, cursor, steps);
            const int last = lastOutput;
            played = isInMidiRange (cursor) ? cursor : (last >= 0 ? last : keymap::nearestEnabledNote (keys, cursor));

            displayNote = lastOutput = played;
            soundingNote = played;
            soundingChannel = channel;
            soundingSource = pitch;

            if (previous >= 0)
            {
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

            if (played >= 0)
            {
                setAutoWalkNote (block, played, channel, position);
                restartAutoWalkClock (block, position);
            }
        }
    }

    walkKeys.insert (pitch);
    walkKeyOrder.append (pitch);
    pressedNotesStale = true;
}

void PluginProcessor::handleWalkKeyUp (BlockContext& block, int note, int position)
{
    const int transpose = getTranspose();
    const int pitch = note + transpose;

    if (pedalHoldsAnchor && pedalDown && pitch == anchorPitch)
    {
        deferredAnchorRelease = note;
        return;
    }

    // A release of a pitch that is not held changes nothing.
    if (! walkKeys.contains (pitch))
        return;

    forgetWalkKey (pitch);

    bool releaseNow = releaseMode != 0 ? pitch == soundingSource : walkKeys.empty();

    if (pitch == anchorPitch && ! walkKeyOrder.empty())
    {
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
        releaseNow = true;
    }

    // With no walk key left nothing may go on sounding, whichever key started the note.
    if (releaseNow || allReleased)
        stopSoundingNote (block, position);

    if (allReleased)
    {
        displayNote = lastOutput = -1;
        soundingSource = -1;
        anchorPitch = anchorKey = -1;
    }
}

void PluginProcessor::forgetWalkKey (int pitch)
{
    // The pitch leaves every place in the press order, not just the first: a pitch pressed on
    // two channels is held once, and an entry left behind would become a phantom anchor.
    walkKeys.erase (pitch);
    walkKeyOrder.eraseAll (pitch);
    pressedNotesStale = true;
}

void PluginProcessor::stopAutoWalkOnLastRelease()
{
    autoWalkState = AutoWalkState::Released;
    autoWalkStep = 0;
    autoWalkNote = -1;
    pitchWheelValue = pitchWheelCentre;
}
