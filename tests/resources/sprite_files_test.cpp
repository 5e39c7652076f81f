/*
 * Checks each SVG sprite in the resource folder against a table of frame counts and one-frame
 * sizes. A multi-frame sprite is an svg root whose frames are nested svg children stacked
 * downward; a plain file has no nested svg. Every file is parsed with juce::XmlDocument and
 * checked for frame layout, for the absence of text elements, and for each frame defining every id
 * its url(#…) attributes name. nestedFrames, containsTag and collect do the walking of the parsed
 * tree.
 */
#include "ResourceFiles.h"

#include <gtest/gtest.h>

namespace
{
// width and height are those of a single frame.
struct Sprite
{
    const char* file;
    int frames;  // 0: a plain one-picture file
    int width, height;
};

const Sprite sprites[] = {
    { "walk_down.svg", 0, 96, 19 },
    { "walk_up.svg", 0, 96, 19 },
    { "handle.svg", 0, 14, 19 },
    { "anchor.svg", 0, 30, 30 },
    { "modwheel.svg", 128, 16, 60 },
    { "pitchwheel.svg", 128, 16, 60 },
    { "synth_lead_mode.svg", 6, 206, 154 },
    { "auto_walk.svg", 6, 253, 195 },
    { "straight.svg", 6, 64, 55 },
    { "dotted.svg", 6, 64, 55 },
    { "triplet.svg", 6, 64, 55 },
    { "speed_whole.svg", 6, 34, 23 },
    { "speed_half.svg", 6, 34, 23 },
    { "speed_quarter.svg", 6, 34, 23 },
    { "speed_8th.svg", 6, 34, 23 },
    { "speed_16th.svg", 6, 34, 23 },
    { "speed_32nd.svg", 6, 34, 23 },
    { "mw_to_vel.svg", 6, 64, 27 },
    { "transpose.svg", 1, 223, 133 },
    { "transpose_dec.svg", 3, 19, 23 },
    { "transpose_inc.svg", 3, 19, 23 },
    { "test_tone.svg", 6, 140, 34 },
    { "pno_key_playable_active_white.svg", 2, 16, 70 },
    { "pno_key_playable_inactive_white.svg", 2, 16, 70 },
    { "pno_key_keysnap_active_white.svg", 2, 16, 70 },
    { "pno_key_keysnap_inactive_white.svg", 2, 16, 70 },
    { "pno_key_playable_active_black.svg", 2, 12, 47 },
    { "pno_key_playable_inactive_black.svg", 2, 12, 47 },
    { "pno_key_keysnap_active_black.svg", 2, 12, 47 },
    { "pno_key_keysnap_inactive_black.svg", 2, 12, 47 },
};

// The viewBox text for a box at the origin; for example, (16, 120) gives "0 0 16 120".
juce::String sizeText (int w, int h) { return "0 0 " + juce::String (w) + " " + juce::String (h); }

// Only direct children tagged svg count as frames; deeper svg elements are not counted.
std::vector<const juce::XmlElement*> nestedFrames (const juce::XmlElement& root)
{
    std::vector<const juce::XmlElement*> frames;
    for (auto* child : root.getChildIterator())
        if (child->getTagName() == "svg")
            frames.push_back (child);
    return frames;
}

// Searches every descendant depth first, but not the element itself, and stops at the first match.
bool containsTag (const juce::XmlElement& element, const juce::String& tag)
{
    for (auto* child : element.getChildIterator())
        if (child->getTagName() == tag || containsTag (*child, tag))
            return true;
    return false;
}

// Gathers every id and every url(#…) reference in the subtree. A reference is the text between the
// first '#' and the next ')', so "url(#g1)" yields "g1". Only attribute values that begin with
// "url(#" are read.
void collect (const juce::XmlElement& element, juce::StringArray& ids, juce::StringArray& references)
{
    if (element.hasAttribute ("id"))
        ids.add (element.getStringAttribute ("id"));

    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        const auto value = element.getAttributeValue (i);
        if (value.startsWith ("url(#"))
            references.add (value.fromFirstOccurrenceOf ("#", false, false).upToFirstOccurrenceOf (")", false, false));
    }

    for (auto* child : element.getChildIterator())
        collect (*child, ids, references);
}
} // namespace

TEST (SpriteFiles, FrameStructureAndSizes)
{
    for (const auto& sprite : sprites)
    {
        SCOPED_TRACE (sprite.file);
        const auto root = juce::XmlDocument::parse (resourceFile (sprite.file));
        ASSERT_NE (root, nullptr);
        ASSERT_EQ (root->getTagName(), "svg");

        const auto frames = nestedFrames (*root);
        // At least one, so a plain file expects its root to be one frame tall. A 128-frame
        // modwheel at 60 each expects a height of 7680 and a viewBox of "0 0 16 7680".
        const auto count = std::max (sprite.frames, 1);
        // A plain file must contain no nested svg at all.
        EXPECT_EQ ((int) frames.size(), sprite.frames);
        EXPECT_EQ (root->getIntAttribute ("width"), sprite.width);
        EXPECT_EQ (root->getIntAttribute ("height"), sprite.height * count);
        EXPECT_EQ (root->getStringAttribute ("viewBox"), sizeText (sprite.width, sprite.height * count));

        for (int i = 0; i < (int) frames.size(); ++i)
        {
            SCOPED_TRACE (i);
            const auto& frame = *frames[(size_t) i];
            EXPECT_EQ (frame.getIntAttribute ("x"), 0);
            // Frame i starts at i times the frame height; for example, transpose_dec's third frame
            // starts at y 46.
            EXPECT_EQ (frame.getIntAttribute ("y"), i * sprite.height);
            EXPECT_EQ (frame.getIntAttribute ("width"), sprite.width);
            EXPECT_EQ (frame.getIntAttribute ("height"), sprite.height);
            EXPECT_EQ (frame.getStringAttribute ("viewBox"), sizeText (sprite.width, sprite.height));
        }
    }
}

// The plug-in's SVG renderer would draw text in a system font; labels are outlines.
TEST (SpriteFiles, HoldNoTextElements)
{
    for (const auto& sprite : sprites)
    {
        const auto root = juce::XmlDocument::parse (resourceFile (sprite.file));
        ASSERT_NE (root, nullptr) << sprite.file;
        EXPECT_FALSE (containsTag (*root, "text")) << sprite.file;
    }
}

// Frames are lifted into documents of their own, so each must define every gradient it uses.
TEST (SpriteFiles, EachFrameDefinesWhatItReferences)
{
    for (const auto& sprite : sprites)
    {
        const auto root = juce::XmlDocument::parse (resourceFile (sprite.file));
        ASSERT_NE (root, nullptr) << sprite.file;

        auto frames = nestedFrames (*root);
        // A plain file is checked as its own single frame.
        if (frames.empty())
            frames.push_back (root.get());

        for (const auto* frame : frames)
        {
            juce::StringArray ids, references;
            // Ids and references are gathered per frame, so an id defined only in another frame
            // does not satisfy a reference.
            collect (*frame, ids, references);
            for (const auto& reference : references)
                EXPECT_TRUE (ids.contains (reference)) << sprite.file << ": #" << reference;
        }
    }
}
