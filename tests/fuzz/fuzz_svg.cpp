// Multi-frame sprite SVGs: the first byte chooses how many frames are asked for.
//
// Our part of loading a sprite is reading the text and splitting it into frames; turning each
// frame into a drawable is the framework's SVG renderer, which only ever sees our own embedded
// art and is not built for absurd coordinates, so it is left out here.

#include "FuzzSupport.h"
#include "guards/StateEnvelope.h"
#include "ui/SvgFrames.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();

    if (size == 0)
        return 0;

    const int frames = 1 + data[0] % 128;
    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (data + 1), (int) size - 1);

    if (const auto document = stateenvelope::parseXml (text))
        for (const auto& frame : svgFrameDocuments (*document, frames))
            juce::ignoreUnused (frame->toString());

    return 0;
}
