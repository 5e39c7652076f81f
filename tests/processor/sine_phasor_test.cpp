// The test tone's oscillator against the sine it stands for, over minutes of one note: its
// steps are cheap recurrences whose rounding must not drift audibly, whatever the pitch and
// sample rate, and however the samples are asked for.

#include "processor/SinePhasor.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
struct HeldNote
{
    double frequency, sampleRate, seconds;
};

class SinePhasorDrift : public testing::TestWithParam<HeldNote>
{
};

TEST_P (SinePhasorDrift, StaysOnTheExactSineForMinutes)
{
    const auto [frequency, sampleRate, seconds] = GetParam();
    const double cyclesPerSample = frequency / sampleRate;
    const auto total = (long) (seconds * sampleRate);

    SinePhasor phasor;
    phasor.start (cyclesPerSample);

    // Lengths that leave every remainder of four, and a long one.
    constexpr int longest = 256;
    constexpr std::array<int, 7> lengths { 1, 7, longest, 3, 128, 255, 0 };
    std::array<float, longest> ones, sines;
    ones.fill (1.0f);
    double worst = 0.0;
    long n = 0;

    for (size_t call = 0; n < total; ++call)
    {
        const int length = lengths[call % lengths.size()];
        sines.fill (0.0f);
        phasor.addTo (sines.data(), ones.data(), 1.0f, length);

        for (int i = 0; i < length; i += 5)
        {
            const long double cycles = (long double) cyclesPerSample * (long double) (n + i);
            const auto exact = std::sin (6.283185307179586476925286766559L * (cycles - std::floor (cycles)));
            worst = std::max (worst, std::abs ((double) exact - (double) sines[(size_t) i]));
        }

        n += length;
    }

    // A float's own rounding is 6e-8. The recurrence drifts most on the lowest notes at high
    // rates (6e-7 after two minutes of the lowest key at 192 kHz): sixteen voices at their
    // level of 0.3 stay far below 1e-5 apart.
    EXPECT_LT (worst, 1.0e-6) << frequency << " Hz at " << sampleRate << " Hz";
}

INSTANTIATE_TEST_SUITE_P (Table, SinePhasorDrift,
                          testing::Values (HeldNote { 8.1758, 192000.0, 120.0 },   // the lowest key at the highest rate
                                           HeldNote { 27.5, 44100.0, 120.0 },      // the lowest piano key
                                           HeldNote { 440.0, 48000.0, 60.0 },
                                           HeldNote { 6000.0, 48000.0, 60.0 },    // four steps make exactly a half turn
                                           HeldNote { 12000.0, 48000.0, 60.0 },   // four steps make exactly a turn
                                           HeldNote { 12543.85, 44100.0, 60.0 }, // the highest key
                                           HeldNote { 12543.85, 192000.0, 60.0 }));
} // namespace
