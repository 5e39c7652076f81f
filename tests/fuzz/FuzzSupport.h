#pragma once

#include <cstddef>
#include <cstdint>

#include <juce_core/juce_core.h>

/** The entry point each fuzz target defines and libFuzzer (or the corpus replay) calls. */
extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size);

/** Set-up every fuzz target shares: the framework's message manager (components and parameters
    need one) and a settings folder inside the build tree. Call once before the first input. */
void initialiseFuzzTarget();

/** Reads the fuzz input as a stream of small values, with defined results once it runs out. */
class FuzzInput
{
public:
    FuzzInput (const std::uint8_t* data, std::size_t size) : bytes (data), remaining (size) {}

    std::uint8_t byte() noexcept;
    int intIn (int low, int high) noexcept;
    double anyDouble() noexcept; ///< any bit pattern: NaN, infinities and denormals included
    bool empty() const noexcept { return remaining == 0; }

private:
    const std::uint8_t* bytes;
    std::size_t remaining;
};
