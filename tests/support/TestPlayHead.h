#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

/** A host transport the tests can play, stop and move, including to values hosts should not
    report. With no position set, getPosition() has no value. */
class TestPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }

    void play (double ppq, double bpm)
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setPpqPosition (ppq);
        info.setBpm (bpm);
        position = info;
    }

    void stop()
    {
        PositionInfo info;
        info.setIsPlaying (false);
        position = info;
    }

    void clear() { position = {}; }

    /** Moves a playing transport on by one block. */
    void advance (int numSamples, double sampleRate)
    {
        if (! position.hasValue() || ! position->getPpqPosition().hasValue() || ! position->getBpm().hasValue())
            return;

        const auto bpm = *position->getBpm();
        position->setPpqPosition (*position->getPpqPosition() + numSamples / sampleRate * bpm / 60.0);
    }

    juce::Optional<PositionInfo> position;
};
