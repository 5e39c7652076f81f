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
// Largest difference of any channel of any pixel (0 … 255); chosen by looking at the pairs: the
// two drawings differ only in how their edges are anti-aliased (see tolerance notes below).
constexpr int tolerance = 24;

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
        kb.timerCallback();
    }

    kb.stopTimer();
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

void writeSideBySide (const juce::Image& reference, const juce::Image& drawn, const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("ZORBANEL_TRAIL_PICTURES", {});

    if (folder.isEmpty())
        return;

    constexpr int zoom = 4;
    const auto w = reference.getWidth(), h = reference.getHeight();
    const auto pair = renderImage (zoom * (2 * w + 2), zoom * h, [&] (juce::Graphics& g)
    {
        g.fillAll (juce::Colours::magenta);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (reference, 0, 0, zoom * w, zoom * h, 0, 0, w, h);
        g.drawImage (drawn, zoom * (w + 2), 0, zoom * w, zoom * h, 0, 0, w, h);
    });
    writePng (pair, juce::File (folder).getChildFile (name.replaceCharacter (' ', '_') + ".png"));
}

/** Every scene at every window width and display scale. */
void forEachScene (const std::function<void (PianoKeyboard&, float displayScale, const juce::String& name)>& check)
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
                    check (kb, displayScale,
                           juce::String (glide.what) + ", " + age.what + ", " + juce::String (width) + " wide, x"
                               + juce::String (displayScale, 0));
                }
    }
}
} // namespace

TEST (TrailDrawing, LooksAsTheStrokedTrail)
{
    forEachScene ([] (PianoKeyboard& kb, float displayScale, const juce::String& name)
    {
        ASSERT_GT (kb.trail.size(), 1u) << name;

        const auto reference = trailPicture (kb, displayScale, [&] (juce::Graphics& g) { paintReferenceTrail (g, kb.trail); });
        const auto drawn = trailPicture (kb, displayScale);
        writeSideBySide (reference, drawn, name);

        const auto d = compare (drawn, reference);
        EXPECT_EQ (d.pixelsOver, 0) << name << ": worst difference " << d.worst;
    });
}

TEST (TrailDrawing, TheComparisonTellsAFaultyTrailFromTheReference)
{
    struct Fault
    {
        const char* what;
        std::function<void (juce::Graphics&, const PianoKeyboard&, float deviceScale)> paint;
    };

    const Fault faults[] = {
        { "without its halo", [] (juce::Graphics& g, const PianoKeyboard& kb, float) { paintReferenceTrail (g, kb.trail, false); } },
        { "without its thinning",
          [] (juce::Graphics& g, const PianoKeyboard& kb, float)
          {
              auto unthinned = kb.trail;

              for (auto& p : unthinned)
                  p.width = 1.0f;

              paintReferenceTrail (g, unthinned);
          } },
        { "one pixel off",
          [] (juce::Graphics& g, const PianoKeyboard& kb, float deviceScale)
          {
              g.addTransform (juce::AffineTransform::translation (1.0f / deviceScale, 0.0f));
              paintReferenceTrail (g, kb.trail);
          } },
    };

    for (const auto& fault : faults)
    {
        int told = 0, scenes = 0;

        forEachScene ([&] (PianoKeyboard& kb, float displayScale, const juce::String&)
        {
            const auto reference = trailPicture (kb, displayScale, [&] (juce::Graphics& g) { paintReferenceTrail (g, kb.trail); });
            const auto faulty = trailPicture (kb, displayScale, [&] (juce::Graphics& g)
            { fault.paint (g, kb, g.getInternalContext().getPhysicalPixelScaleFactor()); });

            ++scenes;
            told += compare (faulty, reference).pixelsOver > 0 ? 1 : 0;
        });

        EXPECT_EQ (told, scenes) << fault.what;
    }
}
