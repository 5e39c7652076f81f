#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** A processor switch whose one truth is a host parameter.

    Reading it reads the parameter, a lock-free load, so the engine, the editor, a restored
    state and the host's automation always agree; a change from the host takes effect in the
    block it arrives in. Assigning it sets the parameter, which tells the host.
*/
class ParameterSwitch
{
public:
    explicit ParameterSwitch (bool fallbackValue) : fallback (fallbackValue) {}

    void attach (juce::AudioParameterBool* p) noexcept { parameter = p; }
    juce::AudioParameterBool* getParameter() const noexcept { return parameter; }

    bool load() const noexcept { return parameter != nullptr ? parameter->get() : fallback; }
    operator bool() const noexcept { return load(); }

    ParameterSwitch& operator= (bool on)
    {
        if (parameter != nullptr)
            *parameter = on;
        else
            fallback = on;

        return *this;
    }

    /** A change the user made on a control: a gesture, so the host records it as automation. */
    void setByUser (bool on)
    {
        if (parameter == nullptr)
            return (void) operator= (on);

        parameter->beginChangeGesture();
        *parameter = on;
        parameter->endChangeGesture();
    }

    ParameterSwitch (const ParameterSwitch&) = delete;
    ParameterSwitch& operator= (const ParameterSwitch&) = delete;

private:
    juce::AudioParameterBool* parameter = nullptr;
    bool fallback; ///< the value while no parameter is attached
};

/** The release mode as the walk reads it: 0 while the "Synth Lead Mode" switch is on (the note
    stops with the last walk key), 1 otherwise (it stops with the key that played it). */
class ReleaseMode
{
public:
    explicit ReleaseMode (ParameterSwitch& leadModeSwitch) : leadMode (leadModeSwitch) {}

    int load() const noexcept { return leadMode ? 0 : 1; }
    operator int() const noexcept { return load(); }

    /** Any mode but 0 plays as 1, as saved states may hold other numbers. */
    ReleaseMode& operator= (int mode)
    {
        leadMode = mode == 0;
        return *this;
    }

private:
    ParameterSwitch& leadMode;
};
