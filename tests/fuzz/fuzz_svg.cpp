// Multi-frame sprite SVGs: the first byte chooses how many frames are asked for.

#include "FuzzSupport.h"
#include "ui/FigmaRenderer.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();

    if (size == 0)
        return 0;

    const int frames = 1 + data[0] % 128;
    FigmaRenderer renderer (ResourceTable ({ { "sprite.svg", data + 1, size - 1 } }));
    auto drawables = renderer.loadSvgFrames ("sprite.svg", frames);

    // Draw what came out, as an element would.
    juce::Image canvas (juce::Image::ARGB, 32, 32, true);
    juce::Graphics g (canvas);

    for (auto& drawable : drawables)
        drawable->draw (g, 1.0f);

    return 0;
}
