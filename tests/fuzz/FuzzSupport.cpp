#include "FuzzSupport.h"

#include <juce_events/juce_events.h>

#include <cstdlib>
#include <cstring>

void initialiseFuzzTarget()
{
    static const bool initialised = [] {
        const auto home = juce::File (ZORBANEL_FUZZ_HOME);
        home.createDirectory();
        setenv ("XDG_CONFIG_HOME", home.getFullPathName().toRawUTF8(), 1);
        // Kept for the life of the process: a fuzzer never returns from its loop, and tearing the
        // framework down from an exit handler, after other statics, is not safe.
        static auto* juce = new juce::ScopedJuceInitialiser_GUI();
        return juce != nullptr;
    }();

    juce::ignoreUnused (initialised);
}

std::uint8_t FuzzInput::byte() noexcept
{
    if (remaining == 0)
        return 0;

    --remaining;
    return *bytes++;
}

int FuzzInput::intIn (int low, int high) noexcept
{
    const auto span = (unsigned) (high - low) + 1u;
    const auto raw = (unsigned) byte() | ((unsigned) byte() << 8);
    return low + (int) (raw % span);
}

double FuzzInput::anyDouble() noexcept
{
    std::uint64_t bits = 0;

    for (int i = 0; i < 8; ++i)
        bits = (bits << 8) | byte();

    double value;
    std::memcpy (&value, &bits, sizeof value);
    return value;
}
