#include "processor/PluginProcessor.h"

#include "processor/MidiLearnPoster.h"
#include "processor/ProcessorParameters.h"
#include "processor/SineSynth.h"

#include <utility>

namespace
{
juce::AudioParameterInt* findIntParameter (juce::AudioProcessorValueTreeState& state, const char* id)
{
    return dynamic_cast<juce::AudioParameterInt*> (state.getParameter (id));
}

juce::AudioParameterBool* findSwitch (juce::AudioProcessorValueTreeState& state, const char* id)
{
    return dynamic_cast<juce::AudioParameterBool*> (state.getParameter (id));
}
} // namespace

PluginProcessor::PluginProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, "Parameters", createParameterLayout()),
      midiLearnPoster (std::make_unique<MidiLearnPoster> (*this))
{
    setKeyStates (keymap::cMajor);

    for (auto& velocity : keySnapVelocity)
        velocity = 64;

    transposeParam = findIntParameter (parameters, parameters::transposeId);
    autoWalkSpeedParam = findIntParameter (parameters, parameters::autoWalkSpeedId);
    autoWalkUnitParam = findIntParameter (parameters, parameters::autoWalkUnitId);
    autoWalkEnabled.attach (findSwitch (parameters, parameters::autoWalkEnabledId));
    leadMode.attach (findSwitch (parameters, parameters::leadModeId));
    modWheelToVel.attach (findSwitch (parameters, parameters::modWheelToVelId));

    output.prepare(); // some hosts process before they prepare
    synthEnabled = settings.getSynthEnabled();
    synthWasEnabled = synthEnabled;
}

PluginProcessor::~PluginProcessor() = default; // where the MIDI-learn poster is a complete type

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    return parameters::createLayout();
}

int PluginProcessor::getTranspose() const noexcept
{
    return transposeParam != nullptr ? transposeParam->get() : 0;
}

void PluginProcessor::setTranspose (int semitones)
{
    if (transposeParam != nullptr)
        *transposeParam = juce::jlimit (parameters::transposeMin, parameters::transposeMax, semitones);
}

keymap::PitchClassFlags PluginProcessor::getKeyStates() const noexcept
{
    // Written out key by key: every walk key reads the map, and a loop of twelve costs twice.
    return [this]<size_t... pitchClass> (std::index_sequence<pitchClass...>) {
        return keymap::PitchClassFlags { keyStates[pitchClass].load()... };
    }(std::make_index_sequence<12>());
}

void PluginProcessor::setKeyStates (const keymap::PitchClassFlags& flags) noexcept
{
    for (size_t i = 0; i < keyStates.size(); ++i)
        keyStates[i] = flags[i];

    keyMapChanged = true;
}

int PluginProcessor::nearestEnabledNote (int note) const noexcept
{
    return keymap::nearestEnabledNote (getKeyStates(), note);
}

int PluginProcessor::nearestEnabledPitchClass (int note) const noexcept
{
    return keymap::nearestEnabledPitchClass (getKeyStates(), note);
}

int PluginProcessor::stepEnabledKeys (int from, int steps) const noexcept
{
    return keymap::stepEnabledKeys (getKeyStates(), from, steps);
}

void PluginProcessor::deliverMidiLearn()
{
    midiLearnPoster->deliver();
}

NoteSet PluginProcessor::getPressedNotes() const
{
    return pressedNotes.read();
}

void PluginProcessor::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    synth.setSampleRate (sampleRate);

    constexpr double overlapSeconds = 0.002;
    const auto samples = sampleRate * overlapSeconds;
    overlapSamples = std::isfinite (samples) ? juce::jlimit (1, 1 << 24, juce::roundToInt (samples)) : 1;

    output.prepare();
    juce::ignoreUnused (maximumBlockSize);
    announceParameterValues();
}

void PluginProcessor::announceParameterValues()
{
    // The framework's LV2 wrapper tells the host only of values reported as changes, so a new or
    // restored instance reports them all. Other wrappers read the values themselves, and the VST3
    // one would pass reports on as edits. Never called on the audio thread: listeners take locks.
    if (wrapperType != wrapperType_LV2)
        return;

    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void PluginProcessor::releaseResources()
{
    // The host may stop calling us with a note sounding: the next block starts with a reset, so
    // the walked note gets its note-off whenever processing resumes.
    resetRequested = true;
}
