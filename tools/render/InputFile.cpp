/*
 * Reads a whole input file into memory after checking, in this order, that the path is not a
 * folder, exists as a file and opens. The file is refused once more than largestSize bytes arrive.
 */
#include "InputFile.h"

juce::Result readInputFile (const juce::File& file, juce::int64 largestSize, const juce::String& kind, juce::MemoryBlock& bytes)
{
    const auto path = file.getFullPathName();

    if (file.isDirectory())
        return juce::Result::fail (path + " is a folder, not a " + kind);

    if (! file.existsAsFile())
        return juce::Result::fail (path + ": no such file");

    juce::FileInputStream stream (file);

    if (stream.failedToOpen())
        return juce::Result::fail (path + ": cannot be read (" + stream.getStatus().getErrorMessage() + ")");

    // Reading at most one byte more than allowed also bounds files that report no size.
    stream.readIntoMemoryBlock (bytes, (ssize_t) largestSize + 1);

    if ((juce::int64) bytes.getSize() > largestSize)
        return juce::Result::fail (path + ": larger than " + juce::String (largestSize / 1024) + " kB, too large for a " + kind);

    return juce::Result::ok();
}
