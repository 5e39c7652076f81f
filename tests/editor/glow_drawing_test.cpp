// The test-tone glow is drawn at its level's opacity instead of through the component's alpha,
// which painted it through a layer made anew on every frame. It must look as before: the
// reference is that drawing, the halo at full level seen through the component's alpha. The
// comparison must also tell the reference from a halo one fade step off, one pixel off, or
// without its blur.

#include "editor/GlowComponent.h"
#include "fixture/EditorFixture.h"
#include "support/Rendering.h"
#include "ui/JuceCompat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{
// Largest difference of any channel of any pixel (0 … 255): both drawings blend the same halo
// at the same opacity, one through an intermediate layer, so only their rounding differs.
constexpr int tolerance = 2;

/** The window's pixels around the glow, at a display scale. */
juce::Image glowPicture (PluginEditor& editor, float displayScale)
{
    auto& glow = *editor.getGlow();
    const auto area = editor.getLocalArea (glow.getParentComponent(), glow.getBoundsInParent().toFloat())
                          .getSmallestIntegerContainer()
                          .getIntersection (editor.getLocalBounds());
    const auto device = (area.toFloat() * displayScale).getSmallestIntegerContainer();

    return renderImage (device.getWidth(), device.getHeight(), [&] (juce::Graphics& g)
    {
        g.setOrigin (-device.getPosition());
        g.addTransform (juce::AffineTransform::scale (displayScale));
        editor.paintEntireComponent (g, false);
    });
}

int pixelsOver (const juce::Image& a, const juce::Image& b, int& worst)
{
    int over = 0;
    worst = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto d = std::max ({ std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                       std::abs (p.getGreen() - q.getGreen()), std::abs (p.getBlue() - q.getBlue()) });
            worst = std::max (worst, d);
            over += d > tolerance ? 1 : 0;
        }
    }

    return over;
}

/** The reference: the halo at full level through the component's alpha. */
void showAsReference (PluginEditor::GlowComponent& glow, float level)
{
    glow.setLevel (1.0f);
    glow.setAlpha (level);
}

void showAsDrawn (PluginEditor::GlowComponent& glow, float level)
{
    glow.setAlpha (1.0f);
    glow.setLevel (level);
}

void forEachCase (const std::function<void (PluginEditor&, float displayScale, float level, const std::string& name)>& check)
{
    for (const int width : { 600, 800, 1200 })
    {
        EditorFixture f (width);

        for (const float displayScale : { 1.0f, 2.0f })
            for (const float level : { 0.85f, 0.4f, 0.05f })
                check (*f.editor, displayScale, level,
                       std::to_string (width) + " wide, x" + std::to_string ((int) displayScale) + ", level " + std::to_string (level));
    }
}
} // namespace

TEST (GlowDrawing, LooksAsTheGlowSeenThroughTheComponentsAlpha)
{
    forEachCase ([] (PluginEditor& editor, float displayScale, float level, const std::string& name)
    {
        auto& glow = *editor.getGlow();
        showAsReference (glow, level);
        const auto reference = glowPicture (editor, displayScale);
        showAsDrawn (glow, level);
        const auto drawn = glowPicture (editor, displayScale);

        int worst = 0;
        EXPECT_EQ (pixelsOver (drawn, reference, worst), 0) << name << ": worst difference " << worst;
    });
}

TEST (GlowDrawing, TheComparisonTellsAFaultyGlowFromTheReference)
{
    struct Fault
    {
        const char* what;
        std::function<void (PluginEditor::GlowComponent&, float level, float deviceScale)> show;
    };

    const Fault faults[] = {
        { "a fade step off", [] (PluginEditor::GlowComponent& glow, float level, float) { showAsDrawn (glow, level * 0.85f); } },
        { "one pixel off",
          [] (PluginEditor::GlowComponent& glow, float level, float deviceScale)
          {
              showAsDrawn (glow, level);
              glow.setTransform (juce::AffineTransform::translation (1.0f / deviceScale, 0.0f));
          } },
        { "without its blur",
          [] (PluginEditor::GlowComponent& glow, float level, float)
          {
              showAsDrawn (glow, level);
              juce::Image sharp (juce::Image::ARGB, glow.image.getWidth(), glow.image.getHeight(), true);
              juce::Graphics g (sharp);
              g.setColour (juce::Colour (0xfff1ffcc));
              const auto margin = (float) PluginEditor::GlowComponent::margin;
              g.fillRoundedRectangle (sharp.getBounds().toFloat().reduced (margin), ((float) sharp.getHeight() - 2.0f * margin) * 0.5f);
              glow.image = sharp;
          } },
    };

    for (const auto& fault : faults)
    {
        int told = 0, cases = 0;

        forEachCase ([&] (PluginEditor& editor, float displayScale, float level, const std::string&)
        {
            // At 5 % the halo barely shows at all, and neither would these faults.
            if (level < 0.1f)
                return;

            auto& glow = *editor.getGlow();
            const auto image = glow.image;
            showAsReference (glow, level);
            const auto reference = glowPicture (editor, displayScale);

            fault.show (glow, level, displayScale * (float) editor.getWidth() / (float) PluginEditor::designWidth);
            const auto faulty = glowPicture (editor, displayScale);
            glow.setTransform ({});
            glow.image = image;

            int worst = 0;
            ++cases;
            told += pixelsOver (faulty, reference, worst) > 0 ? 1 : 0;
        });

        EXPECT_GT (cases, 0) << fault.what;
        EXPECT_EQ (told, cases) << fault.what;
    }
}

// The halo's image keeps only the margin its blur reaches into: it must be the very blur of the
// pill in the wider margin it once had, cut where that blur is nothing. A margin the blur
// reaches past would show here as a halo cut short, or spread by the blur's clamped ends.
TEST (GlowDrawing, KeepsAllOfTheBlurOfAWiderMargin)
{
    EditorFixture f (800);
    const auto& halo = f.editor->getGlow()->image;
    constexpr int margin = PluginEditor::GlowComponent::margin, wideMargin = 40, extra = wideMargin - margin;
    const int width = halo.getWidth() - 2 * margin, height = halo.getHeight() - 2 * margin;

    juce::Image wide (juce::Image::SingleChannel, width + 2 * wideMargin, height + 2 * wideMargin, true);
    {
        juce::Graphics g (wide);
        g.setColour (juce::Colours::white);
        g.fillRoundedRectangle (juce::Rectangle<int> (wideMargin, wideMargin, width, height).toFloat(), (float) height * 0.5f);
    }
    compat::applySingleChannelBoxBlurEffect (wide, PluginEditor::GlowComponent::blurRadius);
    juce::Image tinted (juce::Image::ARGB, wide.getWidth(), wide.getHeight(), true);
    {
        juce::Graphics g (tinted);
        g.setColour (juce::Colour (0xfff1ffcc));
        g.drawImageAt (wide, 0, 0, true);
    }

    int differing = 0, cutOff = 0;

    for (int y = 0; y < wide.getHeight(); ++y)
    {
        for (int x = 0; x < wide.getWidth(); ++x)
        {
            const auto expected = tinted.getPixelAt (x, y);

            if (halo.getBounds().contains (x - extra, y - extra))
                differing += halo.getPixelAt (x - extra, y - extra) != expected ? 1 : 0;
            else
                cutOff += expected.getAlpha() != 0 ? 1 : 0;
        }
    }

    EXPECT_EQ (differing, 0);
    EXPECT_EQ (cutOff, 0) << "the blur reaches past the margin";
}
