/*
 * Prepares a PluginProcessor the way a host would: play head first, then sample rate and block
 * size, then the saved state, and last the command-line options. Because the options come after
 * the state, each option that is given overrides the state, and each one left out keeps the
 * state's value.
 */
#include "ProcessorSetup.h"

namespace
{
void applyOptions (PluginProcessor& processor, const RenderOptions& options)
{
    if (options.transpose)
        processor.setTranspose (*options.transpose);

    if (const auto& walk = options.autoWalk)
    {
        processor.autoWalkEnabled = walk->enabled;

        // Speed and unit are written only when auto-walk is turned on and the processor exposes
        // both parameters.
        if (walk->enabled && processor.autoWalkSpeedParam != nullptr && processor.autoWalkUnitParam != nullptr)
        {
            *processor.autoWalkSpeedParam = walk->speed;
            *processor.autoWalkUnitParam = walk->unit;
        }
    }

    if (options.range)
    {
        processor.keySnapRange = KeyRange { options.range->low, options.range->high };
    }

    if (options.scale)
        processor.setKeyStates (*options.scale);

    if (options.releaseMode)
        processor.releaseMode = *options.releaseMode;

    // This can only turn overlapping off; without the option, the state's setting stays.
    if (options.noOverlap)
        processor.overlapNotes = false;

    // This is set whether or not an option was given, so the state never decides whether the test
    // tone runs.
    processor.synthEnabled = options.wav.has_value();
}
} // namespace

void setUpProcessor (PluginProcessor& processor, juce::AudioPlayHead& playHead, const RenderOptions& options,
                     const juce::MemoryBlock& state)
{
    processor.setPlayHead (&playHead);
    processor.setRateAndBufferSizeDetails (options.sampleRate, options.blockSize);
    processor.prepareToPlay (options.sampleRate, options.blockSize);

    if (! state.isEmpty())
        processor.setStateInformation (state.getData(), (int) state.getSize());

    applyOptions (processor, options);
}
