#pragma once

#include "Timeline.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The transport of a host playing the file from its start: always playing, at the musical
    position and tempo of the file's tempo map for the block about to be processed. */
class FilePlayHead final : public juce::AudioPlayHead
{
public:
    explicit FilePlayHead (const Timeline& timeline);

    /** Reports the position of the given sample from now on. */
    void moveTo (juce::int64 sample) noexcept;

    juce::Optional<PositionInfo> getPosition() const override { return position; }

private:
    const Timeline& timeline;
    PositionInfo position;
};
