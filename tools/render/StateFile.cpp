/*
 * Reads at most 1 MiB through readInputFile and decodes it as the framework's binary envelope, or
 * failing that as XML text. It checks the root tag and re-encodes that XML as an envelope, so both
 * input forms produce the same result.
 */
#include "StateFile.h"

#include "InputFile.h"

#include "guards/StateEnvelope.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
// A state is a few hundred bytes; this leaves room for any future growth.
constexpr juce::int64 largestStateFile = 1 << 20;
} // namespace

juce::Result readStateFile (const juce::File& file, juce::MemoryBlock& envelope)
{
    juce::MemoryBlock bytes;

    if (auto result = readInputFile (file, largestStateFile, "saved state", bytes); result.failed())
        return result;

    auto xml = stateenvelope::readXml (bytes.getData(), (int) bytes.getSize());

    // Reached only when the bytes are not an envelope holding XML.
    if (xml == nullptr)
        xml = stateenvelope::parseXml (bytes.toString());

    if (xml == nullptr || ! xml->hasTagName ("ZorbanelState"))
        return juce::Result::fail (file.getFullPathName() + ": not a saved Zorbanel state (a binary state or \"ZorbanelState\" XML)");

    juce::AudioProcessor::copyXmlToBinary (*xml, envelope);
    return juce::Result::ok();
}
