#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "processor/AutoWalkClock.h"
#include "processor/CarriedNoteOffs.h"
#include "processor/GlobalSettings.h"
#include "processor/KeyMap.h"
#include "processor/KeyOrder.h"
#include "processor/KeyRoles.h"
#include "processor/NoteSet.h"
#include "processor/PassedThroughNotes.h"

#include <array>
#include <atomic>
#include <mutex>

/** The plug-in: walks held keys over a scale and sends the walked notes as MIDI.

    Public members are the contract with the editor, which reads and writes them from the
    message thread; everything the audio thread shares with other threads is atomic, apart from
    the set of keys shown as held, which is guarded by stateMutex.
*/
class PluginProcessor final : public juce::AudioProcessor
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    //==============================================================================
    /** Told on the audio thread, for every snap-key press, that the key map may have changed.
        Implementations must return at once without blocking or allocating. */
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

    /** A copy of the keys now held, taken under stateMutex; never allocates. */
    NoteSet getPressedNotes() const;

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
    std::atomic<int> keySnapStart { 48 }, keySnapEnd { 95 };

    juce::AudioProcessorValueTreeState parameters;

    // Walk state
    int cursor = 60;
    std::atomic<int> lastOutput { -1 };
    mutable std::mutex stateMutex;
    NoteSet walkKeys;       ///< audio thread only
    KeyOrder walkKeyOrder;  ///< audio thread only
    NoteSet pressedNotes;   ///< walkKeys and snapKeysHeld together, for the editor; under stateMutex
    NoteSet snapKeysHeld;   ///< audio thread only
    std::atomic<bool> keyboardLatch { false };
    std::array<std::atomic<bool>, 12> keyStates;
    std::array<std::atomic<int>, 12> keySnapVelocity;
    juce::MidiKeyboardState keyboardState;
    std::atomic<int> displayNote { -1 };

    // Walk behaviour
    std::atomic<int> releaseMode { 1 };
    std::atomic<bool> overlapNotes { true };
    std::atomic<bool> pedalHoldsAnchor { false };
    bool pedalDown = false;
    int deferredAnchorRelease = -1;

    // Auto walk
    std::atomic<bool> autoWalkEnabled { false };
    std::atomic<bool> modWheelToVel { false };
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
    CarriedNoteOffs pendingNoteOffs;

    juce::ListenerList<KeyStateListener, juce::Array<KeyStateListener*, juce::CriticalSection>> keyStateListeners;

    GlobalSettings settings;
    juce::Synthesiser synth;
    std::atomic<bool> synthEnabled { true };
    bool synthEnabledExplicit = false;

    juce::AudioParameterInt* transposeParam = nullptr;
    juce::AudioParameterInt* autoWalkSpeedParam = nullptr;
    juce::AudioParameterInt* autoWalkUnitParam = nullptr;

    bool wasPlaying = false;
    int lastTranspose = 0;

    std::atomic<bool> midiLearnArmed { false };
    std::atomic<int> transposeMidiCC { -1 };
    juce::ListenerList<MidiLearnListener, juce::Array<MidiLearnListener*, juce::CriticalSection>> midiLearnListeners;

private:
    struct BlockContext;

    void resetWalk (BlockContext&);
    void applyReset (BlockContext&, int position);
    void sendCarriedNoteOffs (BlockContext&);
    void handleController (BlockContext&, const juce::MidiMessage&, int position);
    void handlePedal (BlockContext&, int value, int position);
    void releaseDeferredAnchor (BlockContext&, int position);
    void handleMessage (BlockContext&, const juce::MidiMessage&, int position);
    void handleSnapKeyDown (int note, int velocity);
    void handleSnapKeyUp (int note);
    void handleWalkKeyDown (BlockContext&, int note, int velocity, int channel, int position);
    void handleWalkKeyUp (BlockContext&, int note, int position);
    void stopAutoWalkOnLastRelease();
    void runAutoWalk (BlockContext&);
    void playTick (BlockContext&, int position, int delta);
    void setAutoWalkNote (int note, int channel) noexcept;
    void restartAutoWalkClock (BlockContext&, int position) noexcept;
    double autoWalkTickLength() const noexcept;
    int stepsPerTick() const noexcept;

    void publishPressedNotes(); ///< at the end of a block, when the held keys changed in it
    void sendNoteOn (BlockContext&, int channel, int note, int velocity, int position);
    void sendNoteOff (BlockContext&, int channel, int note, int position);
    void sendNoteOffAfterOverlap (BlockContext&, int channel, int note, int position);
    void stopSoundingNote (BlockContext&, int position);
    void syncSynthSwitch();

    bool isWalkKey (int note) const noexcept;
    bool isWalkKeyOnRelease (KeyRoles::Role pressedAs, int note) const noexcept;

    void startOutput();
    void announceParameterValues();

    static constexpr size_t outputCapacityBytes = 64 * 1024; ///< room for thousands of events
    juce::MidiBuffer outputMidi;
    int autoWalkNoteChannel = 1; ///< channel autoWalkNote's note-on went out on
    KeyRoles keyRoles;
    bool pressedNotesStale = false; ///< walkKeys or snapKeysHeld changed since the last publish
    PassedThroughNotes notesPassedThrough;
    bool synthWasEnabled = true;
    std::atomic<bool> resetRequested { false };

    class MidiLearnPoster;
    std::unique_ptr<MidiLearnPoster> midiLearnPoster;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
