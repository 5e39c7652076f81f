#pragma once

#include "ui/FigmaElement.h"
#include "ui/ResourceTable.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/** Builds the editor's component tree from the embedded layout document and owns it, with the
    drawing material it is made of: decoded bitmaps, sprite frames, typefaces and the widgets
    placed inside elements. Elements are found by their exact layout name. Message thread only.
*/
class FigmaRenderer
{
public:
    /** Makes a widget for an element (nullptr for none); the renderer owns what it returns. */
    using WidgetFactory = std::function<juce::Component* (FigmaElement*)>;

    /** A renderer drawing from the given resources (the plug-in's own unless told otherwise). */
    explicit FigmaRenderer (ResourceTable resourceTable = ResourceTable::embedded());
    ~FigmaRenderer();

    /** Registers the fonts, applies the theme document and builds the element tree. False when
        the layout document is missing, does not parse to an object or has no element array. */
    bool loadLayout();

    /** The element last entered under that name, or nullptr. */
    FigmaElement* findElement (const juce::String& name) const;

    /** The widget under that name if it is a slider, or nullptr. */
    juce::Slider* findSlider (const juce::String& name) const;

    //==============================================================================
    /** The bytes of the resource with exactly that file name. */
    ResourceBytes findResource (const juce::String& fileName) const;

    /** The decoded bitmap, or a null image; both are cached. */
    juce::Image loadImage (const juce::String& fileName);

    /** A bitmap cut into frameCount equal frames, top to bottom or left to right; rows or columns
        left over are dropped. Cached per file and frame count. */
    juce::Array<juce::Image> loadStripFrames (const juce::String& fileName, const juce::Image& whole,
                                              int frameCount, bool horizontal);

    /** One drawable per frame of a sprite SVG (or the whole picture when it holds fewer nested
        frames than asked). The caller owns what it gets; parsing happens once per file and
        frame count. */
    std::vector<std::unique_ptr<juce::Drawable>> loadSvgFrames (const juce::String& fileName, int frameCount);

    /** Makes the typefaces of the embedded fonts. */
    void loadFonts();

    /** The embedded typeface of that family and weight (410 is DM Sans italic), or null. */
    juce::Typeface::Ptr getTypeface (const juce::String& family, int weight) const;

    /** Copies the theme document's menu colours and metrics into the shared MenuTheme. */
    void applyTheme (const juce::var& json);

    //==============================================================================
    juce::Component root;
    juce::OwnedArray<FigmaElement> elements;
    std::unordered_map<std::string, FigmaElement*> elementsByName;
    int designWidth = 800;
    int designHeight = 414;
    std::unordered_map<std::string, juce::Image> imageCache;
    std::unordered_map<std::string, juce::Array<juce::Image>> stripCache;
    std::unordered_map<std::string, std::vector<std::unique_ptr<juce::Drawable>>> svgCache;
    std::unordered_map<std::string, juce::Typeface::Ptr> typefaces;
    /** Widgets of the caller's own types, by element name; filled before loadLayout. Elements
        without one draw and handle the mouse themselves. */
    std::unordered_map<std::string, WidgetFactory> widgetFactories;
    std::unordered_map<std::string, juce::Component*> widgetsByName;
    juce::OwnedArray<juce::Component> widgets;

private:
    FigmaElement* parseElement (const juce::var& json, juce::Component& parent);
    void parseVisuals (FigmaElement& element, const juce::var& visuals);
    void applyWidgetRules (FigmaElement& element);

    ResourceTable resources;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FigmaRenderer)
};
