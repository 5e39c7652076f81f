/*
 * Looks up resources by exact file name in a linear scan and hands out unowned byte views that can
 * be read as UTF-8 text.
 */
#include "ui/ResourceTable.h"

#include <limits>

juce::String ResourceBytes::asText() const
{
    if (data == nullptr)
        return {};

    // The size is clamped because the string length is an int.
    const auto length = (int) juce::jmin (size, (size_t) std::numeric_limits<int>::max());
    return juce::String::fromUTF8 (static_cast<const char*> (data), length);
}

ResourceTable::ResourceTable (std::vector<Entry> entriesToUse)
    : entries (std::move (entriesToUse))
{
}

ResourceBytes ResourceTable::find (const juce::String& fileName) const
{
    for (const auto& entry : entries)
        if (entry.fileName == fileName)
            return { entry.data, entry.size };

    return {};
}
