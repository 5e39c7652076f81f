#pragma once

#include <juce_core/juce_core.h>

/** A file written under a temporary name beside its target and moved over the target only when
    complete, so a failed or interrupted run leaves no half file and an existing one unharmed. */
class OutputFile
{
public:
    explicit OutputFile (const juce::File& target);

    /** A stream on the temporary file; fails, naming the target, when it cannot be written. */
    juce::Result open (std::unique_ptr<juce::FileOutputStream>& stream) const;

    /** Moves the finished temporary file over the target. */
    juce::Result commit() const;

private:
    juce::File target;
    juce::TemporaryFile temporary;
};
