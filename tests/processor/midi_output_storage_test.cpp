#include "processor/MidiOutputStorage.h"

#include <gtest/gtest.h>

namespace
{
/** A message of the kinds the output carries: channel messages of every length (some cut
    short), system messages, a stray data byte. */
std::vector<juce::uint8> randomMessage (juce::Random& random)
{
    switch (random.nextInt (8))
    {
        case 0:  return { 0xf0, 0x7e, 0x01, 0x02, 0xf7 };                           // system exclusive
        case 1:  return { 0xf8 };                                                    // clock
        case 2:  return { 0x45, 0x10 };                                              // data byte only
        case 3:  return { (juce::uint8) (0xc0 | random.nextInt (16)), 0x05 };        // program change
        case 4:  return { (juce::uint8) (0x90 | random.nextInt (16)), 0x3c };        // note-on cut short
        case 5:  return { (juce::uint8) (0xd0 | random.nextInt (16)), 0x22, 0x33 };  // pressure, one byte too many
        default: return { (juce::uint8) (0x80 | random.nextInt (0x70)), (juce::uint8) random.nextInt (128), (juce::uint8) random.nextInt (128) };
    }
}

std::vector<juce::uint8> bytesOf (const juce::MidiBuffer& buffer)
{
    return { buffer.data.begin(), buffer.data.end() };
}
} // namespace

// The output must hold exactly what the framework's sorted insert would have built, byte for
// byte, whichever order the events arrive in; each block starts empty, however late the last
// block's events lay.
TEST (MidiOutputStorage, BuildsWhatTheFrameworksInsertBuilds)
{
    struct Order
    {
        const char* name;
        int spread;   ///< positions drawn from [0, spread)
        int backstep; ///< in one event of this many, the position goes back
    };

    constexpr Order orders[] { { "in time order with ties", 4, 0 }, { "mostly in order", 64, 5 }, { "any order", 512, 1 }, { "all at one position", 1, 0 } };

    MidiOutputStorage output;
    output.prepare();
    juce::Random random (3);

    for (const auto& order : orders)
    {
        for (int block = 0; block < 20; ++block)
        {
            juce::MidiBuffer expected, actual;
            output.startBlock();
            int position = order.backstep == 0 ? 0 : random.nextInt (order.spread);

            for (int i = 0; i < 40; ++i)
            {
                const auto message = randomMessage (random);

                if (order.backstep > 0 && random.nextInt (order.backstep) == 0)
                    position = random.nextInt (order.spread);
                else if (order.spread > 1)
                    position += random.nextInt (order.spread / 4 + 1);

                expected.addEvent (message.data(), (int) message.size(), position);
                output.add (message.data(), (int) message.size(), position);
            }

            output.handTo (actual);
            ASSERT_EQ (bytesOf (actual), bytesOf (expected)) << order.name << ", block " << block;
        }
    }
}
