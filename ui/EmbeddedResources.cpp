/*
 * Builds the resource table from the compiled-in binary data. Each resource's original file name
 * is paired with its bytes and size, and names that return no data are skipped.
 */
#include "ui/ResourceTable.h"

#include "BinaryData.h"

ResourceTable ResourceTable::embedded()
{
    std::vector<Entry> entries;
    entries.reserve ((size_t) BinaryData::namedResourceListSize);

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        int size = 0;

        if (const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size))
            entries.push_back ({ juce::String::fromUTF8 (BinaryData::originalFilenames[i]), data, (size_t) size });
    }

    return ResourceTable (std::move (entries));
}
