#include "processor/MidiOutputStorage.h"

#include <cstring>

void MidiOutputStorage::prepare()
{
    building.ensureSize (capacityBytes);
    spare.ensureSize (capacityBytes);
    ourStorage = { building.data.begin(), spare.data.begin() };
}

void MidiOutputStorage::startBlock() noexcept
{
    if (! isOurs (building))
        building.swapWith (spare);

    building.clear();
    latestPosition = std::numeric_limits<int>::min();
}

bool MidiOutputStorage::isOurs (const juce::MidiBuffer& buffer) const noexcept
{
    const auto* storage = buffer.data.begin();
    return storage != nullptr && (storage == ourStorage[0] || storage == ourStorage[1]);
}

void MidiOutputStorage::add (const juce::uint8* bytes, int numBytes, int position)
{
    // System and malformed messages are rare and have lengths of their own: the framework
    // measures and places those.
    const bool channelMessage = numBytes > 0 && bytes[0] >= 0x80 && bytes[0] < 0xf0;

    if (channelMessage && position >= latestPosition)
        append (bytes, juce::jmin (numBytes, juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0])), position);
    else
        building.addEvent (bytes, numBytes, position);

    latestPosition = juce::jmax (latestPosition, position);
}

void MidiOutputStorage::append (const juce::uint8* bytes, int numBytes, int position)
{
    // The buffer's own layout: the position, the message's length, then its bytes.
    constexpr int headerBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
    auto& data = building.data;
    const int start = data.size();
    data.insertMultiple (start, 0, headerBytes + numBytes);

    auto* event = data.getRawDataPointer() + start;
    juce::writeUnaligned<juce::int32> (event, position);
    juce::writeUnaligned<juce::uint16> (event + sizeof (juce::int32), (juce::uint16) numBytes);
    std::memcpy (event + headerBytes, bytes, (size_t) numBytes);
}
