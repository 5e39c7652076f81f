// The walk trail is drawn straight into pixels; it must look as the stroked trail it replaced,
// kept in fixture/ReferenceTrail as the reference. Trails of short and long glides, up and down,
// at several ages, are drawn both ways on the device grid a window of each width puts them on,
// at display scales 1 and 2, and compared pixel by pixel. The same comparison must tell the
// reference from a trail without its halo, without its thinning, or one pixel off.
// ZORBANEL_TRAIL_PICTURES=<folder> writes each pair side by side, for a look.

#include "fixture/EditorFixture.h"
#include "fixture/ReferenceTrail.h"
#include "support/Rendering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// The tolerance, chosen by looking at the pairs side by side (ZORBANEL_TRAIL_PICTURES): the two
// drawings differ only along the trail's anti-aliased edges, where the stroked trail's coverage
// comes from the framework's edge tables and the new one's from the distance to each segment;
// on diagonal trails that reaches 46 levels in a few pixels, elsewhere far less. A trail without
// its halo, without its thinning or one pixel off differs by more than 32 levels in at least 36
// pixels of every scene where it can be seen at all.
constexpr int tolerance = 32;         // levels of any channel (0 … 255) …
constexpr int pixelsAllowedOver = 16; // … that this many pixels may exceed …
constexpr int largestDifference = 64; // … by no more than this

struct Glide
{
    const char* what;
    int from, to;
};

const Glide glides[] = { { "short up", 60, 62 }, { "long up", 48, 72 }, { "short down", 62, 60 },
                         { "long down", 72, 48 }, { "up onto a black key", 60, 63 } };

struct Age
{
    const char* what;
    int ticks; // animation ticks after the glide began; it lasts about seven
};

const Age ages[] = { { "new", 4 }, { "half faded", 21 }, { "almost gone", 40 } };

/** Leaves on the keyboard the trail of one glide at an age, and no cursor. */
void makeTrail (PianoKeyboard& kb, double& clockMs, const Glide& glide, int ticks)
{
    kb.setCursorNote (-1);
    kb.trail.clear();
    kb.setCursorNote (glide.from);
    kb.setCursorNote (glide.to);

    for (int i = 0; i < ticks; ++i)
    {
        clockMs += 16.0;
        kb.animationTick();
    }

    kb.stopAnimation();
}

/** The keyboard's pixels around its trail, at a display scale, on the device grid its window
    puts it on: as the keyboard paints them, or with another trail drawn over its key bed. */
juce::Image trailPicture (PianoKeyboard& kb, float displayScale, const std::function<void (juce::Graphics&)>& otherTrail = nullptr)
{
    auto& window = *kb.getTopLevelComponent();
    const auto origin = window.getLocalPoint (&kb, juce::Point<float>()) * displayScale;
    const auto scale = (window.getLocalPoint (&kb, juce::Point<float> (1.0f, 0.0f)) * displayScale - origin).x;

    juce::Rectangle<float> reach;

    for (const auto& p : kb.trail)
        reach = reach.getUnion ({ p.x - 8.0f, p.y - 8.0f, 16.0f, 16.0f });

    const auto device = (reach * scale + origin).getSmallestIntegerContainer();

    return renderImage (device.getWidth(), device.getHeight(), [&] (juce::Graphics& g)
    {
        // Between the white keys the bed is clear and the window shows through: an opaque fill
        // stands in for it, as the colours of nearly clear pixels are too coarse to compare.
        g.fillAll (juce::Colour (0xff1a1a2e));
        g.addTransform (juce::AffineTransform::scale (scale).translated (origin - device.getPosition().toFloat()));

        if (otherTrail == nullptr)
        {
            kb.paintEntireComponent (g, true);
            return;
        }

        const auto trail = kb.trail;
        kb.trail.clear();
        kb.paintEntireComponent (g, true);
        kb.trail = trail;
        otherTrail (g);
    });
}

int channelDifference (juce::Colour a, juce::Colour b)
{
    return std::max ({ std::abs (a.getAlpha() - b.getAlpha()), std::abs (a.getRed() - b.getRed()),
                       std::abs (a.getGreen() - b.getGreen()), std::abs (a.getBlue() - b.getBlue()) });
}

struct Difference
{
    int worst = 0, pixelsOver = 0;

    /** Within the tolerance: a few pixels of the edges may differ more, none by much. */
    bool matches() const { return pixelsOver <= pixelsAllowedOver && worst <= largestDifference; }
};

Difference compare (const juce::Image& a, const juce::Image& b)
{
    Difference d;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto c = channelDifference (a.getPixelAt (x, y), b.getPixelAt (x, y));
            d.worst = std::max (d.worst, c);
            d.pixelsOver += c > tolerance ? 1 : 0;
        }
    }

    return d;
}

/** Writes the reference, the drawing and their difference (four times as strong), side by
    side and enlarged, around the pixel where they differ most. */
void writeSideBySide (const juce::Image& reference, const juce::Image& drawn, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZORBANEL_TRAIL_PICTURES", {});

    if (folder.isEmpty())
        return;

    juce::Point<int> worstAt;
    int worst = -1;

    for (int y = 0; y < reference.getHeight(); ++y)
        for (int x = 0; x < reference.getWidth(); ++x)
            if (const auto d = channelDifference (reference.getPixelAt (x, y), drawn.getPixelAt (x, y)); d > worst)
                worst = d, worstAt = { x, y };

    constexpr int zoom = 8, gap = 2;
    const auto crop = juce::Rectangle<int> (64, 32).withCentre (worstAt).constrainedWithin (reference.getBounds());
    const auto difference = renderImage (crop.getWidth(), crop.getHeight(), [&] (juce::Graphics& g)
    {
        for (int y = 0; y < crop.getHeight(); ++y)
            for (int x = 0; x < crop.getWidth(); ++x)
            {
                const auto d = juce::jmin (255, 4 * channelDifference (reference.getPixelAt (crop.getX() + x, crop.getY() + y),
                                                                       drawn.getPixelAt (crop.getX() + x, crop.getY() + y)));
                g.setColour (juce::Colour::greyLevel ((float) d / 255.0f));
                g.fillRect (x, y, 1, 1);
            }
    });

    const auto panel = [&] (const juce::Image& image) { return image.getClippedImage (crop); };
    const auto panels = { panel (reference), panel (drawn), difference };
    const auto pair = renderImage (zoom * (3 * crop.getWidth() + 2 * gap), zoom * crop.getHeight(), [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::magenta);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        int x = 0;

        for (const auto& image : panels)
        {
            g.drawImage (image, x, 0, zoom * crop.getWidth(), zoom * crop.getHeight(), 0, 0, crop.getWidth(), crop.getHeight());
            x += zoom * (crop.getWidth() + gap);
        }
    });
    writePng (pair, juce::File (folder).getChildFile (name.replaceCharacter (' ', '_') + ".png"));
}

/** Every scene at every window width and display scale. */
void forEachScene (const std::function<void (PianoKeyboard&, float displayScale, const Age&, const juce::String& name)>& check)
{
    for (const int width : { 600, 800, 1200 })
    {
        EditorFixture fixture (width);
        auto& kb = fixture.keyboard();
        double clockMs = 1000.0;
        kb.now = [&clockMs] { return clockMs; };

        for (const float displayScale : { 1.0f, 2.0f })
            for (const auto& glide : glides)
                for (const auto& age : ages)
                {
                    makeTrail (kb, clockMs, glide, age.ticks);
                    check (kb, displayScale, age,
                           juce::String (glide.what) + ", " + age.what + ", " + juce::String (width) + " wide, x"
                               + juce::String (displayScale, 0));
                }
    }
}
} // namespace

TEST (TrailDrawing, LooksAsTheStrokedTrail)
{
    forEachScene ([] (PianoKeyboard& kb, float displayScale, const Age&, const juce::String& name)
    {
        ASSERT_GT (kb.trail.size(), 1u) << name;

        const auto reference = trailPicture (kb, displayScale, [&] (juce::Graphics& g) { paintReferenceTrail (g, kb.trail); });
        const auto drawn = trailPicture (kb, displayScale);
        writeSideBySide (reference, drawn, name);

        const auto d = compare (drawn, reference);
        EXPECT_TRUE (d.matches()) << name << ": " << d.pixelsOver << " pixels differ by more than " << tolerance << ", worst by "
                                  << d.worst;
    });
}

TEST (TrailDrawing, TheComparisonTellsAFaultyTrailFromTheReference)
{
    // Each fault where it can be seen: the halo and the position while the trail is clear, the
    // thinning once the points have aged (a new trail has barely thinned, an almost gone one
    // shows its halo at under 1 % and hardly shows its place).
    struct Fault
    {
        const char* what;
        int fromTicks, toTicks;
        std::function<void (juce::Graphics&, const PianoKeyboard&, float deviceScale)> paint;
    };

    const Fault faults[] = {
        { "without its halo", 0, 21,
          [] (juce::Graphics& g, const PianoKeyboard& kb, float) { paintReferenceTrail (g, kb.trail, false); } },
        { "without its thinning", 21, 40,
          [] (juce::Graphics& g, const PianoKeyboard& kb, float)
          {
              auto unthinned = kb.trail;

              for (auto& p : unthinned)
                  p.width = 1.0f;

              paintReferenceTrail (g, unthinned);
          } },
        { "one pixel off", 0, 21,
          [] (juce::Graphics& g, const PianoKeyboard& kb, float deviceScale)
          {
              g.addTransform (juce::AffineTransform::translation (0.0f, 1.0f / deviceScale));
              paintReferenceTrail (g, kb.trail);
          } },
    };

    for (const auto& fault : faults)
    {
        int told = 0, scenes = 0;

        forEachScene ([&] (PianoKeyboard& kb, float displayScale, const Age& age, const juce::String&)
        {
            if (age.ticks < fault.fromTicks || age.ticks > fault.toTicks)
                return;

            const auto reference = trailPicture (kb, displayScale, [&] (juce::Graphics& g) { paintReferenceTrail (g, kb.trail); });
            const auto faulty = trailPicture (kb, displayScale, [&] (juce::Graphics& g)
            { fault.paint (g, kb, g.getInternalContext().getPhysicalPixelScaleFactor()); });

            ++scenes;
            told += compare (faulty, reference).matches() ? 0 : 1;
        });

        EXPECT_GT (scenes, 0) << fault.what;
        EXPECT_EQ (told, scenes) << fault.what;
    }
}
