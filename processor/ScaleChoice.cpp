// Choosing the key map by a scale's name, and naming the key map in force.

#include "processor/PluginProcessor.h"

void PluginProcessor::chooseScale (scales::Choice choice)
{
    setKeyStates (scales::keyMapOf (choice));

    chosenScale = choice.scale;
    chosenScaleRoot = keymap::pitchClass (choice.root);
    keyStateListeners.call ([] (KeyStateListener& l) { l.keyStatesChanged(); });
}

std::optional<scales::Choice> PluginProcessor::describeKeyMap() const
{
    const auto flags = getKeyStates();
    const int scale = chosenScale;

    if (scale >= 0 && scale < (int) scales::table.size())
        if (const scales::Choice chosen { scale, chosenScaleRoot }; scales::keyMapOf (chosen) == flags)
            return chosen;

    return scales::firstMatch (flags);
}
