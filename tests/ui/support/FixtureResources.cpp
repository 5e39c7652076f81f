/*
 * Gives renderers under test an in-memory resource table. FixtureResources collects named byte
 * blocks from text, raw bytes or files, and table() exposes them as ResourceTable entries that
 * point into those blocks. FixtureLayout adds the layout JSON as figma-elements.json, builds a
 * FigmaRenderer over the table and loads the layout at once. Helpers also resolve fixture and font
 * paths, wrap elements in a canvas document and encode images as PNG.
 */
#include "support/FixtureResources.h"

#include <gtest/gtest.h>

#include <stdexcept>

juce::File fixtureFile (const juce::String& name)
{
    // Resolves the name against the directory path held in ZORBANEL_UI_FIXTURES.
    return juce::File (ZORBANEL_UI_FIXTURES).getChildFile (name);
}

juce::File fontFile (const juce::String& name)
{
    return juce::File (ZORBANEL_FONTS).getChildFile (name);
}

FixtureResources& FixtureResources::text (const juce::String& fileName, const juce::String& content)
{
    // Stores the UTF-8 bytes with no terminating zero.
    return bytes (fileName, juce::MemoryBlock (content.toRawUTF8(), content.getNumBytesAsUTF8()));
}

FixtureResources& FixtureResources::bytes (const juce::String& fileName, const juce::MemoryBlock& content)
{
    // Each block sits behind its own pointer, so the data addresses that table() hands out stay
    // put when the vector grows.
    files.emplace_back (fileName, std::make_unique<juce::MemoryBlock> (content));
    return *this;
}

FixtureResources& FixtureResources::file (const juce::String& fileName, const juce::File& source)
{
    juce::MemoryBlock content;
    // A failed read is reported as a test failure, but the entry is still added so the chain of
    // calls can go on.
    const auto read = source.loadFileAsData (content);
    EXPECT_TRUE (read) << source.getFullPathName();
    return bytes (fileName, content);
}

ResourceTable FixtureResources::table() const
{
    // The entries point into blocks owned here instead of copying them, so this object must
    // outlive the table.
    std::vector<ResourceTable::Entry> entries;

    for (const auto& [fileName, content] : files)
        entries.push_back ({ fileName, content->getData(), content->getSize() });

    return ResourceTable (std::move (entries));
}

FixtureLayout::FixtureLayout (const juce::String& layoutJson, FixtureResources more,
                              const std::function<void (FigmaRenderer&)>& beforeLoading)
    : resources (std::move (more))
{
    // The layout is added after any resources passed in, under the name the renderer loads its
    // document from.
    resources.text ("figma-elements.json", layoutJson);
    renderer = std::make_unique<FigmaRenderer> (resources.table());

    // Runs after construction and before loading, so anything registered here is in place when the
    // elements are built.
    if (beforeLoading)
        beforeLoading (*renderer);

    // resources is declared before renderer, so the renderer is destroyed first, while the data it
    // reads is still alive.
    loaded = renderer->loadLayout();
}

FigmaElement& FixtureLayout::element (const juce::String& name) const
{
    auto* found = renderer->findElement (name);

    // Throwing ends the test with a failure instead of dereferencing a null pointer.
    if (found == nullptr)
        throw std::runtime_error ("no element named " + name.toStdString());

    return *found;
}

juce::String layoutWith (const juce::String& elementsJson)
{
    // The argument becomes the contents of the elements array, so one object gives a document with
    // one top-level element.
    return R"({ "width": 800, "height": 414, "elements": [ )" + elementsJson + " ] }";
}

juce::MemoryBlock pngOf (const juce::Image& image)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream stream (block, false);
    juce::PNGImageFormat().writeImageToStream (image, stream);
    return block;
}
