// Saved states from hosts: any bytes at all. Whatever a state holds, what the plug-in writes
// after reading it must read back to the same thing: writing again gives the same bytes.

#include "FuzzSupport.h"
#include "processor/PluginProcessor.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    static PluginProcessor processor;

    processor.setStateInformation (data, (int) size);

    juce::MemoryBlock written;
    processor.getStateInformation (written);
    processor.setStateInformation (written.getData(), (int) written.getSize());

    juce::MemoryBlock rewritten;
    processor.getStateInformation (rewritten);

    if (rewritten != written)
        std::abort();

    return 0;
}
