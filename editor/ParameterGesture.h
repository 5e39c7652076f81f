#pragma once

#include "editor/IntParameter.h"

/** The user's changes to one integer host parameter, each inside a begin/end gesture, so that a
    host recording automation in touch or latch mode records them as the user's. Between a press
    and its release every change joins one gesture, which begins with the first change; a change
    made outside a press is a gesture of its own. A gesture still open when the window closes is
    ended then. Message thread only. */
class ParameterGesture
{
public:
    explicit ParameterGesture (juce::AudioParameterInt* p) : parameter (p) {}
    ~ParameterGesture() { release(); }

    /** A press begins: the changes until its release form one gesture. */
    void press() noexcept { pressed = true; }

    /** The press ends, and with it the gesture if a change began one. */
    void release()
    {
        pressed = false;

        if (open)
        {
            open = false;
            parameter->endChangeGesture();
        }
    }

    /** Sets the value, kept inside the parameter's range; the host hears only of a change. */
    void write (int value)
    {
        if (parameter == nullptr)
            return;

        const auto& range = parameter->getRange();

        if (juce::jlimit (range.getStart(), range.getEnd(), value) == parameter->get())
            return;

        if (! open)
        {
            open = true;
            parameter->beginChangeGesture();
        }

        intparam::write (parameter, value);

        if (! pressed)
            release();
    }

    int read (int fallback) const noexcept { return intparam::read (parameter, fallback); }

    ParameterGesture (const ParameterGesture&) = delete;
    ParameterGesture& operator= (const ParameterGesture&) = delete;

private:
    juce::AudioParameterInt* const parameter;
    bool pressed = false, open = false;
};
