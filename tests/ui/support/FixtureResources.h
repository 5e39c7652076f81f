#pragma once

#include "ui/FigmaRenderer.h"
#include "ui/ResourceTable.h"

#include <functional>
#include <memory>
#include <vector>

/** The file of that name under tests/ui/fixtures. */
juce::File fixtureFile (const juce::String& name);

/** The embedded font file of that name, as installed into resources/fonts. */
juce::File fontFile (const juce::String& name);

/** Resources for a renderer under test, given as text, bytes or fixture files. Must outlive the
    renderers drawing from it. */
class FixtureResources
{
public:
    FixtureResources& text (const juce::String& fileName, const juce::String& content);
    FixtureResources& bytes (const juce::String& fileName, const juce::MemoryBlock& content);
    FixtureResources& file (const juce::String& fileName, const juce::File& source);

    ResourceTable table() const;

private:
    std::vector<std::pair<juce::String, std::unique_ptr<juce::MemoryBlock>>> files;
};

/** A renderer that has loaded a layout document given as text, with any further resources;
    beforeLoading may add widget factories. */
struct FixtureLayout
{
    explicit FixtureLayout (const juce::String& layoutJson, FixtureResources more = {},
                            const std::function<void (FigmaRenderer&)>& beforeLoading = {});

    FixtureResources resources;
    std::unique_ptr<FigmaRenderer> renderer;
    bool loaded = false;

    /** The element of that name; throws (failing the test) when there is none. */
    FigmaElement& element (const juce::String& name) const;
};

/** A layout document with these elements (a JSON array's contents) on the 800 × 414 canvas. */
juce::String layoutWith (const juce::String& elementsJson);

/** The bytes of the image encoded as PNG. */
juce::MemoryBlock pngOf (const juce::Image& image);
