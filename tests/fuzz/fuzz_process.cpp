// processBlock under whatever a host may do: any sample rate and block size, any play-head
// values, any MIDI bytes at any position, a few blocks in a row.

#include "FuzzSupport.h"
#include "processor/PluginProcessor.h"
#include "realtime/RealtimeStretch.h"

namespace
{
// An empty Optional, the starting value, is a host that reports no position; the block loop may
// replace it before any block.
class FuzzPlayHead final : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override { return position; }
    juce::Optional<PositionInfo> position;
};

double sampleRateFrom (FuzzInput& in)
{
    // intIn (0, 7) has eight outcomes. The eighth takes any bit pattern, so NaN, infinities and
    // negative rates are tried too.
    constexpr double rates[] = { 0.0, 1.0, 8000.0, 44100.0, 48000.0, 192000.0, 1.0e7 };
    const auto choice = in.intIn (0, 7);
    return choice < 7 ? rates[choice] : in.anyDouble();
}

int blockSizeFrom (FuzzInput& in)
{
    constexpr int sizes[] = { 0, 1, 2, 64, 512, 4096 };
    return sizes[in.intIn (0, 5)];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    initialiseFuzzTarget();
    FuzzInput in (data, size);

    PluginProcessor processor;
    FuzzPlayHead playHead;
    processor.setPlayHead (&playHead);

    const auto rate = sampleRateFrom (in);
    const auto blockSize = blockSizeFrom (in);
    // Both calls get the same rate and size, in the order a host uses before playback.
    processor.setRateAndBufferSizeDetails (rate, blockSize);
    processor.prepareToPlay (rate, blockSize);
    processor.autoWalkEnabled = in.byte() % 2 == 0;
    processor.synthEnabled = in.byte() % 2 == 0;
    processor.overlapNotes = in.byte() % 2 == 0;
    processor.pedalHoldsAnchor = in.byte() % 2 == 0;
    // releaseMode gets 0 or 1 from the byte's parity.
    processor.releaseMode = in.byte() % 2;
    *processor.autoWalkSpeedParam = in.intIn (0, 5);
    *processor.autoWalkUnitParam = in.intIn (0, 2);

    // The buffer holds exactly blockSize samples, while event positions from intIn (-10, 5000) may
    // lie before it or past its end.
    juce::AudioBuffer<float> audio (2, blockSize);
    juce::MidiBuffer midi; // kept from block to block, as every one of the framework's wrappers keeps its own

    // Also stops when the input runs out, although byte() would keep returning 0.
    for (int block = 0; block < 8 && ! in.empty(); ++block)
    {
        if (in.byte() % 3 == 0)
        {
            juce::AudioPlayHead::PositionInfo info;
            info.setIsPlaying (in.byte() % 2 == 0);
            info.setPpqPosition (in.anyDouble());
            info.setBpm (in.anyDouble());
            playHead.position = info;
        }

        midi.clear();

        for (int events = in.intIn (0, 12); events > 0; --events)
        {
            // ORing with 0x80 always gives a status byte (0x80 to 0xFF), and the masks keep both
            // data bytes within 0 to 127.
            const juce::uint8 bytes[] = { (juce::uint8) (0x80 | in.byte()), (juce::uint8) (in.byte() & 0x7f), (juce::uint8) (in.byte() & 0x7f) };
            midi.addEvent (bytes, 3, in.intIn (-10, 5000));
        }

        audio.clear();
        // 52 of the 256 byte values are divisible by 5, so about one block in five is processed as
        // bypassed.
        const auto bypassed = in.byte() % 5 == 0;
        const RealtimeStretch audioThread;

        if (bypassed)
            processor.processBlockBypassed (audio, midi);
        else
            processor.processBlock (audio, midi);
    }

    return 0;
}
