#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The bytes of one resource; null data and size 0 when there is no such resource. */
struct ResourceBytes
{
    const void* data = nullptr;
    size_t size = 0;

    bool exists() const noexcept { return data != nullptr; }

    /** The bytes read as UTF-8 text. */
    juce::String asText() const;
};

/** The files the toolkit draws from, found by their exact file name. The plug-in uses the table
    compiled into it; tests hand the renderer small tables of their own. Entries do not own their
    bytes. */
class ResourceTable
{
public:
    struct Entry
    {
        juce::String fileName;
        const void* data = nullptr;
        size_t size = 0;
    };

    ResourceTable() = default;
    explicit ResourceTable (std::vector<Entry> entriesToUse);

    /** The first entry whose file name matches exactly (letter case included). */
    ResourceBytes find (const juce::String& fileName) const;

    /** The resources compiled into the plug-in. */
    static ResourceTable embedded();

private:
    std::vector<Entry> entries;
};
