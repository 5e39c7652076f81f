// The theme document, as if the embedded one were replaced by any text.

#include "FuzzSupport.h"
#include "ui/FigmaRenderer.h"
#include "ui/GuardedJson.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    FigmaRenderer renderer (ResourceTable {});
    renderer.applyTheme (guardedjson::parse (juce::String::fromUTF8 (reinterpret_cast<const char*> (data), (int) size)));
    return 0;
}
