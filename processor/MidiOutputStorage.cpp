#include "processor/MidiOutputStorage.h"

#include <algorithm>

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

    if (channelMessage)
        return addChannelMessage (bytes, juce::jmin (numBytes, juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0])), position);

    building.addEvent (bytes, numBytes, position);
    latestPosition = juce::jmax (latestPosition, position);
}

void MidiOutputStorage::addChannelMessage (const juce::uint8* bytes, int numBytes, int position)
{
    if (position >= latestPosition)
        append (bytes, numBytes, position);
    else
        building.addEvent (bytes, numBytes, position);

    latestPosition = juce::jmax (latestPosition, position);
}

void MidiOutputStorage::append (const juce::uint8* bytes, int numBytes, int position)
{
    // The buffer's own layout: the position, the message's length, then its bytes. A channel
    // message has at most three, so the event is put together here and copied in one go.
    constexpr int headerBytes = (int) (sizeof (juce::int32) + sizeof (juce::uint16));
    std::array<juce::uint8, headerBytes + 3> event {};
    juce::writeUnaligned<juce::int32> (event.data(), position);
    juce::writeUnaligned<juce::uint16> (event.data() + sizeof (juce::int32), (juce::uint16) numBytes);
    std::copy_n (bytes, numBytes, event.begin() + headerBytes);

    // Most messages have three bytes: a copy of fixed size is a few moves, not a call.
    if (numBytes == 3)
        building.data.addArray (event.data(), (int) event.size());
    else
        building.data.addArray (event.data(), headerBytes + numBytes);
}
