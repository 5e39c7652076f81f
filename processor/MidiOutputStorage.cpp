#include "processor/MidiOutputStorage.h"

void MidiOutputStorage::prepare()
{
    building.ensureSize (capacityBytes);
    spare.ensureSize (capacityBytes);
    ourStorage = { building.data.begin(), spare.data.begin() };
}

juce::MidiBuffer& MidiOutputStorage::startBlock() noexcept
{
    if (! isOurs (building))
        building.swapWith (spare);

    building.clear();
    return building;
}

bool MidiOutputStorage::isOurs (const juce::MidiBuffer& buffer) const noexcept
{
    const auto* storage = buffer.data.begin();
    return storage != nullptr && (storage == ourStorage[0] || storage == ourStorage[1]);
}
