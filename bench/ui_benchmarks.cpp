#include "editor/widgets/FilmstripSliderFactory.h"
#include "support/MessagePump.h"
#include "ui/FigmaRenderer.h"
#include "ui/MenuTheme.h"

#include <benchmark/benchmark.h>

namespace
{
/** The embedded layout, loaded for one benchmark run; the shared menu theme lets go of its
    typefaces with it, as when the editor closes. */
struct LoadedLayout
{
    LoadedLayout()
    {
        addWheelSliders (renderer);
        renderer.loadLayout();
    }
    ~LoadedLayout() { getMenuTheme().releaseTypefaces(); }

    FigmaRenderer renderer;
};

juce::Image paintTree (FigmaRenderer& renderer, int width)
{
    const auto scale = (float) width / (float) renderer.designWidth;
    juce::Image image (juce::Image::ARGB, width, juce::roundToInt ((float) width * 0.5175f), true);
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    renderer.root.paintEntireComponent (g, false);
    return image;
}

/** The editor's load: fonts, theme, layout document, every sprite including the two 128-frame
    wheel SVGs, and the wheel sliders. */
void loadLayout (benchmark::State& state)
{
    for (auto _ : state)
        LoadedLayout layout;
}

void loadWheelSvg (benchmark::State& state)
{
    for (auto _ : state)
    {
        FigmaRenderer renderer;
        benchmark::DoNotOptimize (renderer.loadSvgFrames ("modwheel.svg", 128));
    }
}

/** A full repaint of the whole tree at a window width, with the effect caches and backdrops
    made by earlier paints, as after the editor has been open a moment. */
void repaintTree (benchmark::State& state)
{
    LoadedLayout layout;
    auto& renderer = layout.renderer;
    const auto width = (int) state.range (0);

    for (int i = 0; i < 2; ++i)
    {
        paintTree (renderer, width);
        pumpPendingMessages();
    }

    for (auto _ : state)
        benchmark::DoNotOptimize (paintTree (renderer, width));
}

/** Hovering a panel changes its frame, which remakes its mask and drop shadow. */
void panelFrameChange (benchmark::State& state)
{
    LoadedLayout layout;
    auto& panel = *layout.renderer.findElement ("auto_walk");
    juce::Image image (juce::Image::ARGB, 400, 300, true);

    for (auto _ : state)
    {
        panel.hovered = ! panel.hovered;
        panel.updateFrame();
        juce::Graphics g (image);
        panel.paintEntireComponent (g, false);
    }
}
} // namespace

BENCHMARK (loadLayout)->Unit (benchmark::kMillisecond);
BENCHMARK (loadWheelSvg)->Unit (benchmark::kMillisecond);
BENCHMARK (repaintTree)->Arg (800)->Arg (1200)->Unit (benchmark::kMillisecond);
BENCHMARK (panelFrameChange)->Unit (benchmark::kMillisecond);
