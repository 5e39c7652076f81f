#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/AutoWalkClock.h"
#include "processor/GlobalSettings.h"
#include "processor/KeyMap.h"
#include "processor/KeyOrder.h"
#include "processor/KeyRange.h"
#include "processor/KeyRoles.h"
#include "processor/MidiOutputStorage.h"
#include "processor/NamedScales.h"
#include "processor/NoteSet.h"
#include "processor/NoteSetHandOver.h"
#include "processor/OnScreenKeys.h"
#include "processor/ParameterSwitch.h"
#include "processor/PassedThroughNotes.h"
#include "processor/PendingNoteOffs.h"
#include "processor/RealtimeListenerList.h"
#include "processor/SineSynth.h"
#include "processor/ToneSchedule.h"

#include <array>
#include <atomic>

/** The plug-in: walks held keys over a scale and sends the walked notes as MIDI.

    Public members are the contract with the editor, which reads and writes them from the
    message thread; everything the audio thread shares with other threads is atomic or handed
    over without a lock.
*/
class PluginProcessor final : public juce::AudioProcessor
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    //==============================================================================
    /** Told on the audio thread, for every snap-key press, and on the message thread, for a
        chosen scale, that the key map may have changed. Implementations must return at once
        without blocking or allocating. */
    struct KeyStateListener
    {
        virtual ~KeyStateListener() = default;
        virtual void keyStatesChanged() = 0;
    };

    /** Told on the message thread which controller MIDI learn bound to transpose. */
    struct MidiLearnListener
    {
        virtual ~MidiLearnListener() = default;
        virtual void midiLearnCompleted (int controllerNumber) = 0;
    };

    enum class AutoWalkState
    {
        Off = 0,
        Released = 1,
        Repeat = 2,
        Walk = 3
    };

    //==============================================================================
    static juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    int getTranspose() const noexcept;
    void setTranspose (int semitones);

    int nearestEnabledNote (int note) const noexcept;
    int nearestEnabledPitchClass (int note) const noexcept;
    int stepEnabledKeys (int from, int steps) const noexcept;
    keymap::PitchClassFlags getKeyStates() const noexcept;

    /** Sets the whole key map from off the audio thread; the walk follows from its next block. */
    void setKeyStates (const keymap::PitchClassFlags&) noexcept;

    /** A copy of the keys held at the end of the latest block that changed them; never allocates
        nor waits. Called from one thread at a time (the editor's). */
    NoteSet getPressedNotes() const;

    /** Sets the key map to a named scale, as a chord held below the range would, and remembers
        the name. Off the audio thread. */
    void chooseScale (scales::Choice);

    /** Tells the MIDI-learn listeners of a controller the audio thread learnt, if one waits.
        Message thread; the processor's own timer calls it every 50 ms. */
    void deliverMidiLearn();

    /** The key map by name: the scale last chosen while the key map still equals it, else the
        first scale that makes it; none for a key map no scale makes. */
    std::optional<scales::Choice> describeKeyMap() const;

    //==============================================================================
    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    void processBlockBypassed (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using AudioProcessor::processBlock;
    using AudioProcessor::processBlockBypassed;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    const juce::String getName() const override { return JucePlugin_Name; }
    bool acceptsMidi() const override { return true; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return true; }
    bool supportsMPE() const override { return false; }
    double getTailLengthSeconds() const override { return 0.0; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return "Default"; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    // Key map
    std::atomic<KeyRange> keySnapRange { KeyRange {} };

    juce::AudioProcessorValueTreeState parameters;

    // Walk state
    int cursor = 60;
    std::atomic<int> lastOutput { -1 };
    NoteSet walkKeys;       ///< audio thread only
    KeyOrder walkKeyOrder;  ///< audio thread only
    NoteSet snapKeysHeld;   ///< audio thread only
    std::atomic<bool> keyboardLatch { false };
    std::array<std::atomic<bool>, 12> keyStates;
    std::atomic<bool> keyMapChanged { true }; ///< set by setKeyStates: the next block reads the map
    keymap::PitchClassFlags blockKeyMap {};    ///< audio thread only: keyStates as the block sees them
    keymap::EnabledCounts blockKeyCounts;   ///< audio thread only: counted from blockKeyMap
    std::array<std::atomic<int>, 12> keySnapVelocity;
    OnScreenKeys onScreenKeys;
    std::atomic<int> displayNote { -1 };
    std::atomic<int> chosenScale { -1 }, chosenScaleRoot { 0 }; ///< the last named scale chosen; −1 none

    // Switches a host can automate: one truth each, the parameter
    ParameterSwitch autoWalkEnabled { false };
    ParameterSwitch leadMode { false };
    ParameterSwitch modWheelToVel { false };

    // Walk behaviour
    ReleaseMode releaseMode { leadMode };
    std::atomic<bool> overlapNotes { true };
    std::atomic<bool> pedalHoldsAnchor { false };
    bool pedalDown = false;
    int deferredAnchorRelease = -1;

    // Auto walk
    AutoWalkState autoWalkState = AutoWalkState::Off;
    int autoWalkStep = 0;
    int autoWalkNote = -1;
    int autoWalkChannel = 1;
    int autoWalkVelocity = 100;
    autowalk::Clock autoWalkClock;
    double lastBpm = 120.0;

    // Wheels
    std::atomic<int> modWheelValue { 0 };
    std::atomic<int> pitchWheelValue { 8192 };
    std::atomic<bool> pitchWheelFromEditor { false };

    // Published walk fields
    std::atomic<int> anchorPitch { -1 }, anchorKey { -1 };
    std::atomic<int> stepOffset { 0 }, stepKey { -1 };
    int soundingNote = -1;
    int soundingChannel = 1;
    int soundingSource = -1;

    int overlapSamples = 32;
    PendingNoteOffs pendingNoteOffs;

    RealtimeListenerList<KeyStateListener> keyStateListeners; ///< told without a lock: the audio thread tells them

    GlobalSettings settings;
    ToneSynthesiser synth;
    std::atomic<bool> synthEnabled { true };
    std::atomic<bool> synthEnabledExplicit { false }; ///< written by the editor and a restore, read by a save

    juce::AudioParameterInt* transposeParam = nullptr;
    juce::AudioParameterInt* autoWalkSpeedParam = nullptr;
    juce::AudioParameterInt* autoWalkUnitParam = nullptr;

    bool wasPlaying = false;
    int lastTranspose = 0;

    std::atomic<bool> midiLearnArmed { false };
    std::atomic<int> transposeMidiCC { -1 };
    juce::ListenerList<MidiLearnListener> midiLearnListeners; ///< message thread only

private:
    struct BlockContext;

    // The block's steps
    void resetWalk (BlockContext&);
    void applyReset (BlockContext&); ///< at the block start: the walk forgets every held key
    void publishPressedNotes(); ///< at the end of a block, when the held keys changed in it
    void syncSynthSwitch();
    void readKeyMap(); ///< into blockKeyMap and blockKeyCounts
    void renderTestTone (BlockContext&, juce::AudioBuffer<float>&);

    // Controllers
    void handleController (BlockContext&, const juce::uint8* bytes, int position); ///< the three bytes of a controller change
    void learnTranspose (int semitones);
    void handlePedal (BlockContext&, int value, int position);
    void releaseDeferredAnchor (BlockContext&, int position);
    void handleHostAllNotesOff (BlockContext&, int channel, int position);

    // Key presses and releases
    void handleMessage (BlockContext&, const juce::MidiMessageMetadata&, int position);
    void handleKeyDown (BlockContext&, int channel, int note, int velocity, int position);
    void handleKeyUp (BlockContext&, const juce::uint8* bytes, int channel, int note, int position);
    void handleOtherMessage (BlockContext&, const juce::uint8* bytes, int numBytes, int position);
    void handleSnapKeyDown (int note, int velocity);
    void handleSnapKeyUp (int note);
    void handleWalkKeyDown (BlockContext&, int note, int velocity, int channel, int position);
    void handleWalkKeyUp (BlockContext&, int note, int position);
    void forgetWalkKey (int pitch);
    void stopAutoWalkOnLastRelease();
    bool isWalkKey (int note) const noexcept;
    bool isWalkKeyOnRelease (KeyRoles::Role pressedAs, int note) const noexcept;

    // Auto walk
    void runAutoWalk (BlockContext&);
    void playTick (BlockContext&, int position, int delta);
    void setAutoWalkNote (BlockContext&, int note, int channel, int position) noexcept;
    void forgetSilencedAutoWalkNote (BlockContext&, int position);
    void restartAutoWalkClock (BlockContext&, int position) noexcept;
    double autoWalkTickLength() const noexcept;
    int stepsPerTick() const noexcept;

    // Notes sent
    void sendNoteOn (BlockContext&, int channel, int note, int velocity, int position);
    void sendNoteOff (BlockContext&, int channel, int note, int position);
    void sendNoteOffAfterOverlap (BlockContext&, int channel, int note, int position);
    void sendDueNoteOffs (BlockContext&);
    void sendAllPendingNoteOffs (BlockContext&); ///< each when it was due, within the block
    void endPendingNoteOffsAt (BlockContext&, int position);
    void stopSoundingNote (BlockContext&, int position);
    void toneNoteOff (BlockContext&, int note, int position);

    void announceParameterValues();

    MidiOutputStorage output;
    ToneSchedule toneSchedule;
    int autoWalkNoteChannel = 1; ///< channel autoWalkNote's note-on went out on
    KeyRoles keyRoles;
    bool pressedNotesStale = false; ///< walkKeys or snapKeysHeld changed since the last publish
    mutable NoteSetHandOver pressedNotes; ///< walkKeys and snapKeysHeld together, for the editor
    PassedThroughNotes notesPassedThrough;
    bool synthWasEnabled = true;
    std::atomic<bool> resetRequested { false };

    class MidiLearnPoster;
    std::unique_ptr<MidiLearnPoster> midiLearnPoster;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
