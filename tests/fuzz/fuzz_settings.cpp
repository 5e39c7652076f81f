// The per-machine settings file, which anything may have written.

#include "FuzzSupport.h"
#include "processor/GlobalSettings.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    const auto file = juce::File (ZORBANEL_FUZZ_HOME).getChildFile ("settings.xml");
    file.replaceWithData (data, size);

    GlobalSettings settings (file);
    juce::ignoreUnused (settings.getWindowWidth(), settings.getSynthEnabled());
    return 0;
}
