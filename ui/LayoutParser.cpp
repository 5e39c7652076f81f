/*
 * Turns the layout document into FigmaElement components. parseElement reads one JSON object's
 * geometry, art, text, visual and shadow keys into a new element owned by the renderer, registers
 * it by name, attaches it to its parent, recurses into its children and only then applies widget
 * rules. Most keys are read only when present, so the element keeps its own initial values
 * otherwise. Numbers pass through jsonread, so out-of-range values saturate, and bitmaps, strips
 * and SVG frames come from the renderer's caches, so elements sharing a file share the decoded
 * work.
 */
#include "ui/FigmaRenderer.h"

#include "ui/EffectLimits.h"
#include "ui/JsonRead.h"
#include "ui/LayoutValues.h"

#include <cmath>
#include <limits>
#include <optional>

namespace
{
bool has (const juce::var& object, const char* key)
{
    return object.hasProperty (juce::Identifier (key));
}

// Missing or non-numeric keys read as 0.
float readFloat (const juce::var& object, const char* key)
{
    return jsonread::toFloat (object[juce::Identifier (key)]);
}

int readInt (const juce::var& object, const char* key)
{
    return jsonread::toInt (object[juce::Identifier (key)]);
}

juce::String readString (const juce::var& object, const char* key)
{
    return object[juce::Identifier (key)].toString();
}

/** Rounds a layout coordinate to whole units, keeping absurd values inside the int range. */
int toLayoutUnits (float value)
{
    // A bound of 1e7 keeps roundToInt inside the int range and leaves sums of positions and sizes
    // far from overflowing.
    constexpr float limit = 1.0e7f;
    return juce::roundToInt (juce::jlimit (-limit, limit, value));
}

/** The colour of a "shadow" or "innerShadow" object: its hex colour made opaque, then given the
    object's alpha (a missing alpha makes it invisible). */
juce::Colour shadowColour (const juce::var& shadow)
{
    return parseLayoutColour (readString (shadow, "color"), 1.0f).withAlpha (alphaByte (readFloat (shadow, "alpha")));
}

juce::Rectangle<float> readRect (const juce::var& object)
{
    // Missing keys read as 0, so an element without geometry is an empty rectangle at its parent's
    // origin.
    return { readFloat (object, "x"), readFloat (object, "y"), readFloat (object, "width"), readFloat (object, "height") };
}

/** The text style keys shared by "visuals" and "text", each read only when present. */
void readTextStyle (FigmaElement& element, const juce::var& style)
{
    if (has (style, "color"))
        element.textColour = parseLayoutColour (readString (style, "color"), 1.0f);

    if (has (style, "fontSize"))
        element.fontSize = readFloat (style, "fontSize");

    if (has (style, "fontFamily"))
        element.fontFamily = readString (style, "fontFamily");

    if (has (style, "fontWeight"))
        element.fontWeight = readInt (style, "fontWeight");

    if (has (style, "textAlignHorizontal"))
        element.justification = parseAlignment (readString (style, "textAlignHorizontal"));

    // The design tool's percentage of the font height, as a fraction.
    if (has (style, "letterSpacing"))
        element.letterSpacing = readFloat (style, "letterSpacing") * 0.01f;
}

void readText (FigmaElement& element, const juce::var& text)
{
    readTextStyle (element, text);

    // A text box needs all four keys; a partial one is ignored and hasTextBox is left as it was.
    if (has (text, "x") && has (text, "y") && has (text, "width") && has (text, "height"))
    {
        // Read with toInt, so 10.7 truncates to 10, unlike the element's own bounds, which are
        // rounded.
        element.textBox = { readInt (text, "x"), readInt (text, "y"), readInt (text, "width"), readInt (text, "height") };
        element.hasTextBox = true;
    }
}

/** The offset of a "shadow" or "innerShadow" object; further than any element is wide it is
    treated as that far, so arithmetic on it cannot overflow. */
juce::Point<int> shadowOffset (const juce::var& shadow)
{
    const auto limit = [] (int offset)
    { return juce::jlimit (-effectlimits::maxShadowOffset, effectlimits::maxShadowOffset, offset); };
    return { limit (readInt (shadow, "offsetX")), limit (readInt (shadow, "offsetY")) };
}

void readShadow (FigmaElement& element, const juce::var& shadow)
{
    // A missing or sub-1 blur becomes 1; spread is stored beside the shadow.
    element.shadow = juce::DropShadow (shadowColour (shadow), juce::jmax (1, readInt (shadow, "blur")), shadowOffset (shadow));
    element.shadowSpread = readInt (shadow, "spread");
    element.hasShadow = true;
}

void readInnerShadow (FigmaElement& element, const juce::var& shadow)
{
    element.innerShadowColour = shadowColour (shadow);
    element.innerShadowRadius = juce::jmax (1, readInt (shadow, "blur"));
    const auto offset = shadowOffset (shadow);
    element.innerShadowOffsetX = offset.x;
    element.innerShadowOffsetY = offset.y;
    element.hasInnerShadow = true;
}

void readRadialGradient (FigmaElement& element, const juce::var& gradient)
{
    // Set before the stops are read, so a gradient without a "stops" array still counts as present
    // with no stops.
    element.hasRadialGradient = true;
    element.gradientCentreX = readFloat (gradient, "cx");
    element.gradientCentreY = readFloat (gradient, "cy");
    element.gradientEdgeX = readFloat (gradient, "ex");
    element.gradientEdgeY = readFloat (gradient, "ey");

    if (const auto* stops = gradient["stops"].getArray())
    {
        for (const auto& stop : *stops)
        {
            // A stop without alpha is opaque, whereas a shadow without alpha is invisible.
            const auto alpha = has (stop, "alpha") ? readFloat (stop, "alpha") : 1.0f;
            element.gradientStops.emplace_back (readFloat (stop, "pos"), parseLayoutColour (readString (stop, "color"), alpha));
        }
    }
}

/** The first entry's "color" of a non-empty array, read with alpha 1. */
std::optional<juce::Colour> firstEntryColour (const juce::var& list)
{
    const auto* entries = list.getArray();

    if (entries == nullptr || entries->isEmpty())
        return std::nullopt;

    // Later entries are ignored.
    return parseLayoutColour (readString (entries->getReference (0), "color"), 1.0f);
}

/** Grows the component (not its layout size) when its text box and font would overflow it. */
void fitHeightToText (FigmaElement& element)
{
    if (element.fontSize <= 0.0f || ! element.hasTextBox)
        return;

    // The font size is capped at 1e7 and the sums are done in long long, so they cannot overflow
    // int.
    const auto fontHeight = (long long) std::ceil (juce::jmin (element.fontSize, 1.0e7f));
    // Text box top, plus the larger of box height and font height, plus a fifth of the font size
    // rounded up: box y 4, height 10 and font 14 give 4 + 14 + 3 = 21.
    const auto need = (long long) element.textBox.getY()
                    + juce::jmax ((long long) element.textBox.getHeight(), fontHeight)
                    + (long long) std::ceil (juce::jmin (element.fontSize, 1.0e7f) * 0.2f);

    // Measured against the design height, and only ever grows: a 20-high element needing 21
    // becomes 21 high.
    if (need > element.layoutBounds.getHeight())
        element.setSize (element.getWidth(), (int) juce::jmin (need, (long long) std::numeric_limits<int>::max()));
}
} // namespace

FigmaElement* FigmaRenderer::parseElement (const juce::var& json, juce::Component& parent)
{
    // Numbers, strings and arrays in an element list are skipped and yield nullptr, which both
    // callers ignore.
    if (! jsonread::isObject (json))
        return nullptr;

    // Owned by the renderer from here on, so the element outlives the parsed document.
    auto* element = elements.add (std::make_unique<FigmaElement>());

    element->name = readString (json, "name");
    element->layoutRect = readRect (json);
    // Each float is rounded to whole units, so x 10.6 becomes 11.
    element->layoutBounds = { toLayoutUnits (element->layoutRect.getX()), toLayoutUnits (element->layoutRect.getY()),
                              toLayoutUnits (element->layoutRect.getWidth()), toLayoutUnits (element->layoutRect.getHeight()) };
    element->isBg = (bool) json["isBg"];
    element->setBounds (element->layoutBounds);

    if (has (json, "opacity"))
        element->opacity = readFloat (json, "opacity");

    if (has (json, "numFrames"))
        element->numFrames = readInt (json, "numFrames");

    if (has (json, "isHorizontal"))
        element->isHorizontal = (bool) json["isHorizontal"];

    // Art alone passes clicks to what lies behind it; its children still get theirs.
    if (element->numFrames <= 1)
        element->setInterceptsMouseClicks (false, true);

    // The extension, in any case, picks the loader: ".svg" files become vector frames, and
    // everything else is decoded as a bitmap.
    if (const auto imgFile = readString (json, "imgFile"); imgFile.isNotEmpty())
    {
        if (imgFile.endsWithIgnoreCase (".svg"))
        {
            element->vectorFrames = loadSvgFrames (imgFile, element->numFrames);
        }
        else
        {
            const auto bitmap = loadImage (imgFile);

            // A strip is cut only when several frames are asked for and the bitmap decoded;
            // otherwise the whole bitmap, possibly null, becomes the single image.
            if (element->numFrames > 1 && bitmap.isValid())
                element->frames = loadStripFrames (imgFile, bitmap, element->numFrames, element->isHorizontal);
            else
                element->image = bitmap;
        }
    }

    if (has (json, "textContent"))
        element->textContent = readString (json, "textContent");

    if (has (json, "dynamicText"))
        element->dynamicText = (bool) json["dynamicText"];

    if (has (json, "visuals"))
        parseVisuals (*element, json["visuals"]);

    // Shadows are read only when given as objects; any other value leaves the element without one.
    if (jsonread::isObject (json["shadow"]))
        readShadow (*element, json["shadow"]);

    if (jsonread::isObject (json["innerShadow"]))
        readInnerShadow (*element, json["innerShadow"]);

    if (has (json, "backgroundBlur"))
    {
        element->hasBackgroundBlur = true;
        element->backgroundBlur = readFloat (json, "backgroundBlur");
        // A blurred panel swallows clicks that land on it outside its children.
        element->setInterceptsMouseClicks (true, true);
    }

    // Read after "visuals", so a style key given in both places takes the value from "text".
    if (jsonread::isObject (json["text"]))
        readText (*element, json["text"]);

    // Resolved only after both style sources are read, so the final family and weight choose the
    // typeface; an unknown pair leaves it null.
    if (element->fontFamily.isNotEmpty())
        element->typeface = getTypeface (element->fontFamily, element->fontWeight);

    // Runs after the text keys, since it needs the final text box and font size.
    fitHeightToText (*element);

    // A later element with the same name, including a child of this one, replaces this entry, so
    // findElement returns the last one entered.
    if (element->name.isNotEmpty())
        elementsByName[element->name.toStdString()] = element;

    // addChildComponent keeps the visibility already set, so the element is made visible before it
    // is added.
    element->setVisible (true);
    parent.addChildComponent (element);

    // Children are attached after their parent, so they nest inside it and are painted over it.
    if (const auto* children = json["children"].getArray())
        for (const auto& child : *children)
            parseElement (child, *element);

    // Only named elements get widget rules, and only once their whole subtree has been built.
    if (element->name.isNotEmpty())
        applyWidgetRules (*element);

    return element;
}

void FigmaRenderer::parseVisuals (FigmaElement& element, const juce::var& visuals)
{
    if (! jsonread::isObject (visuals))
        return;

    // A "bg" colour takes precedence over "fills"; bgOpacity defaults to opaque, and only the
    // first fill's colour counts.
    if (has (visuals, "bg"))
        element.fillColour = parseLayoutColour (readString (visuals, "bg"), has (visuals, "bgOpacity") ? readFloat (visuals, "bgOpacity") : 1.0f);
    else if (const auto fill = firstEntryColour (visuals["fills"]))
        element.fillColour = *fill;

    if (const auto stroke = firstEntryColour (visuals["strokes"]))
        element.strokeColour = *stroke;

    // Read only when present, so a stroke colour without a weight keeps the element's existing
    // weight.
    if (has (visuals, "strokeWeight"))
        element.strokeWeight = readFloat (visuals, "strokeWeight");

    if (jsonread::isObject (visuals["radialGradient"]))
        readRadialGradient (element, visuals["radialGradient"]);

    if (has (visuals, "radius"))
        element.cornerRadius = readFloat (visuals, "radius");

    // Text style keys may sit among the visuals too; a "text" object read later overrides them.
    readTextStyle (element, visuals);
}
