// The saved state: a "ZorbanelState" document in the framework's binary envelope, plus the
// two older forms that old projects still carry.

#include "guards/SafeParse.h"
#include "guards/StateEnvelope.h"
#include "processor/MidiLearnPoster.h"
#include "processor/PluginProcessor.h"
#include "processor/ProcessorParameters.h"

#include <cmath>
#include <map>

namespace
{
constexpr int stateVersion = 8;
constexpr int legacyBlockSize = 20;

const char* flag (bool value) noexcept { return value ? "1" : "0"; }

juce::String keyStatesText (const std::array<std::atomic<bool>, 12>& states)
{
    juce::String text;

    for (const auto& state : states)
        text << flag (state);

    return text;
}

using ParameterValues = std::map<juce::String, float>; // by ID, in the order a save lists them

template <typename ValueOf>
ParameterValues eachParameter (const juce::AudioProcessorValueTreeState& parameters, ValueOf valueOf)
{
    ParameterValues values;

    for (auto* parameter : parameters.processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            values[ranged->paramID] = ranged->convertFrom0to1 (valueOf (*ranged));

    return values;
}

/** One entry per parameter with its value: what a save writes, whatever the tree held. */
juce::ValueTree savedParameterTree (const ParameterValues& values, const juce::AudioProcessorValueTreeState& parameters)
{
    juce::ValueTree tree (parameters.state.getType());

    for (const auto& [id, value] : values)
    {
        juce::ValueTree entry ("PARAM");
        entry.setProperty ("id", id, nullptr);
        entry.setProperty ("value", value, nullptr);
        tree.appendChild (entry, nullptr);
    }

    return tree;
}

/** A saved parameter tree made whole, each value in range, so that duplicates, strangers and
    gaps in a hostile state never reach the next save. A parameter's last entry wins, as the
    framework reads a tree; a missing value or a missing entry means the default, where the
    framework would keep the current value for a missing entry: a state then restores the same
    whatever was loaded before it. The overrides (the switches' attributes) are put in before the
    tree replaces the current one, so no parameter passes through a value the state never had. */
juce::ValueTree restoredParameterTree (const juce::ValueTree& saved, const juce::AudioProcessorValueTreeState& parameters,
                                       const ParameterValues& overrides)
{
    auto values = eachParameter (parameters, [] (const juce::RangedAudioParameter& p) { return p.getDefaultValue(); });

    for (const auto& entry : saved)
    {
        const auto id = entry.getProperty ("id").toString();

        if (auto* ranged = parameters.getParameter (id))
        {
            const auto value = (double) entry.getProperty ("value", ranged->convertFrom0to1 (ranged->getDefaultValue()));
            const auto normalised = std::isfinite (value) ? ranged->convertTo0to1 ((float) value) : ranged->getDefaultValue();
            values[id] = ranged->convertFrom0to1 (normalised);
        }
    }

    for (const auto& [id, value] : overrides)
        values[id] = value;

    return savedParameterTree (values, parameters);
}

juce::String velocitiesText (const std::array<std::atomic<int>, 12>& velocities)
{
    juce::StringArray values;

    for (const auto& velocity : velocities)
        values.add (juce::String (velocity.load()));

    return values.joinIntoString (",");
}

/** Legacy single rate 0 … 9 → speed and unit. */
struct LegacyRate
{
    int speed, unit;
};

constexpr std::array<LegacyRate, 10> legacyRates { { { 0, 0 }, { 1, 0 }, { 1, 2 }, { 2, 0 }, { 2, 2 },
                                                     { 3, 0 }, { 3, 2 }, { 4, 0 }, { 4, 2 }, { 5, 0 } } };
} // namespace

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::XmlElement root ("ZorbanelState");
    root.setAttribute ("keyStates", keyStatesText (keyStates));
    root.setAttribute ("keySnapVelocity", velocitiesText (keySnapVelocity));
    const auto range = keySnapRange.load();
    root.setAttribute ("keySnapStart", range.start);
    root.setAttribute ("keySnapEnd", range.end);
    root.setAttribute ("releaseMode", releaseMode.load());
    root.setAttribute ("overlapNotes", flag (overlapNotes));

    if (synthEnabledExplicit)
        root.setAttribute ("synthEnabled", flag (synthEnabled));

    root.setAttribute ("pedalHoldsAnchor", flag (pedalHoldsAnchor));
    root.setAttribute ("autoWalkEnabled", flag (autoWalkEnabled));
    root.setAttribute ("modWheelToVel", flag (modWheelToVel));
    root.setAttribute ("transposeMidiCC", transposeMidiCC.load());
    root.setAttribute ("version", stateVersion);

    if (const int scale = chosenScale; scale >= 0 && scale < (int) scales::table.size())
    {
        root.setAttribute ("scaleName", scales::table[(size_t) scale].name);
        root.setAttribute ("scaleRoot", chosenScaleRoot.load());
    }

    const auto current = eachParameter (parameters, [] (const juce::RangedAudioParameter& p) { return p.getValue(); });

    if (auto tree = savedParameterTree (current, parameters).createXml())
        root.addChildElement (tree.release());

    copyXmlToBinary (root, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The parameter tree skips a restored value equal to the last one it heard of, so it must
    // first hear of a transpose a learnt controller set.
    midiLearnPoster->deliverTranspose();

    const auto xml = stateenvelope::readXml (data, sizeInBytes);

    if (xml != nullptr && xml->hasTagName ("ZorbanelState"))
    {
        const auto keyText = xml->getStringAttribute ("keyStates");

        if (keyText.length() == (int) keyStates.size())
        {
            keymap::PitchClassFlags flags {};

            for (size_t i = 0; i < flags.size(); ++i)
                flags[i] = keyText[(int) i] == '1';

            setKeyStates (flags);
        }

        const auto velocityText = xml->getStringAttribute ("keySnapVelocity");

        if (velocityText.isNotEmpty())
        {
            const auto tokens = juce::StringArray::fromTokens (velocityText, ",", "");

            for (int i = 0; i < juce::jmin ((int) keySnapVelocity.size(), tokens.size()); ++i)
                keySnapVelocity[(size_t) i] = juce::jlimit (0, 127, safeparse::leadingInt (tokens[i]));
        }

        keySnapRange = KeyRange { safeparse::intAttribute (*xml, "keySnapStart", KeyRange {}.start),
                                  safeparse::intAttribute (*xml, "keySnapEnd", KeyRange {}.end) };
        overlapNotes = xml->getBoolAttribute ("overlapNotes", true);
        pedalHoldsAnchor = xml->getBoolAttribute ("pedalHoldsAnchor", false);

        synthEnabledExplicit = xml->hasAttribute ("synthEnabled");
        synthEnabled = synthEnabledExplicit ? xml->getBoolAttribute ("synthEnabled", false) : settings.getSynthEnabled();

        transposeMidiCC = safeparse::intAttribute (*xml, "transposeMidiCC", -1);

        const auto chosen = scales::indexOf (xml->getStringAttribute ("scaleName"));
        chosenScaleRoot = keymap::pitchClass (safeparse::intAttribute (*xml, "scaleRoot", 0));
        chosenScale = chosen.value_or (-1);

        // The switches are host parameters now, but their attributes stay their source: every
        // earlier state has them and no parameter for them, and versions without the parameters
        // read the attributes of states saved now.
        const bool leadModeOn = safeparse::intAttribute (*xml, "releaseMode", 1) == 0;
        const bool autoWalkOn = xml->getBoolAttribute ("autoWalkEnabled", false);
        const bool modWheelToVelOn = xml->getBoolAttribute ("modWheelToVel", false);

        if (auto* tree = xml->getChildByName (parameters.state.getType()))
            parameters.replaceState (restoredParameterTree (juce::ValueTree::fromXml (*tree), parameters,
                                                            { { parameters::leadModeId, leadModeOn ? 1.0f : 0.0f },
                                                              { parameters::autoWalkEnabledId, autoWalkOn ? 1.0f : 0.0f },
                                                              { parameters::modWheelToVelId, modWheelToVelOn ? 1.0f : 0.0f } }));

        leadMode = leadModeOn;
        autoWalkEnabled = autoWalkOn;
        modWheelToVel = modWheelToVelOn;

        if (xml->hasAttribute ("autoWalkRate"))
        {
            const auto rate = legacyRates[(size_t) juce::jlimit (0, 9, safeparse::intAttribute (*xml, "autoWalkRate", 0))];

            if (autoWalkSpeedParam != nullptr)
                *autoWalkSpeedParam = rate.speed;

            if (autoWalkUnitParam != nullptr)
                *autoWalkUnitParam = rate.unit;
        }
    }
    else if (data != nullptr && sizeInBytes == legacyBlockSize)
    {
        const auto* bytes = static_cast<const juce::uint8*> (data);

        keymap::PitchClassFlags flags {};

        for (size_t i = 0; i < flags.size(); ++i)
            flags[i] = bytes[i] != 0;

        setKeyStates (flags);

        keySnapRange = KeyRange { (int) juce::ByteOrder::littleEndianInt (bytes + 12), (int) juce::ByteOrder::littleEndianInt (bytes + 16) };
        releaseMode = 1;
        overlapNotes = true;
    }

    announceParameterValues();
}
