// The layout document, as if the embedded one were replaced by any text, loaded as the editor
// loads it.

#include "FuzzSupport.h"
#include "editor/widgets/FilmstripSliderFactory.h"
#include "ui/FigmaRenderer.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    FigmaRenderer renderer (ResourceTable ({ { "figma-elements.json", data, size } }));
    addWheelSliders (renderer);
    renderer.loadLayout();
    return 0;
}
