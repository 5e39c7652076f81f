// Without libFuzzer (ordinary builds), a fuzz target replays its committed corpus, crash
// fixtures included, so the faults it once found stay fixed in every test run.

#include "FuzzSupport.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <iostream>

int main (int argc, char** argv)
{
    int replayed = 0;

    for (int i = 1; i < argc; ++i)
    {
        for (const auto& entry : juce::RangedDirectoryIterator (juce::File (argv[i]), false, "*", juce::File::findFiles))
        {
            juce::MemoryBlock input;
            entry.getFile().loadFileAsData (input);
            LLVMFuzzerTestOneInput (static_cast<const std::uint8_t*> (input.getData()), input.getSize());
            ++replayed;
        }
    }

    std::cout << "replayed " << replayed << " inputs" << std::endl;
    return replayed > 0 ? 0 : 1;
}
