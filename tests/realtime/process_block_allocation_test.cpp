/*
 * Checks that the processor's audio callback never touches the heap under heavy MIDI, an automatic
 * walk with a full synth, on-screen key presses, and long system-exclusive messages, with both
 * normal and bypassed processing. Each scenario builds a harness, feeds blocks of 512 samples, and
 * keeps an AllocationCounter alive only around the processBlock call, so allocations made while
 * preparing input are not counted. The busy-input scenarios run once for each host buffer size,
 * because a wrapper's MIDI buffer keeps its capacity from block to block. A final test checks that
 * the counter itself sees each kind of allocation, so a zero total means something.
 */
#include "AllocationCounter.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <vector>

using H = ProcessorHarness;

namespace
{
/** Many blocks of busy input: walk keys, steps, snap chords, wheels, pedal, controllers and
    all-notes-off, on several channels. */
juce::MidiBuffer busyBlock (int blockIndex)
{
    juce::MidiBuffer midi;
    // The base note cycles through 48 to 59 as blocks go by, so over twelve blocks every key
    // position is touched.
    const int base = 48 + (blockIndex % 12);

    // Eight events sit 60 samples apart at 0 to 420, all inside one 512-sample block, and the
    // channel rotates over 1 to 3 with the block index.
    for (int i = 0; i < 8; ++i)
    {
        const int position = i * 60;
        const int channel = 1 + (i + blockIndex) % 3;

        // Even sums press a key and odd sums release the key one step below, so an off often has
        // no matching on; for i = 0 the off targets base - 3.
        if ((blockIndex + i) % 2 == 0)
            midi.addEvent (juce::MidiMessage::noteOn (channel, base + i * 3, (juce::uint8) 90), position);
        else
            midi.addEvent (juce::MidiMessage::noteOff (channel, base + (i - 1) * 3), position);
    }

    // A low note on channel 1 cycles over 30 to 34 and its note-off is four steps behind in that
    // cycle, so it usually releases a different key.
    midi.addEvent (juce::MidiMessage::noteOn (1, 30 + blockIndex % 5, (juce::uint8) 70), 100);
    midi.addEvent (juce::MidiMessage::noteOff (1, 30 + (blockIndex + 4) % 5), 110);
    // The product is reduced modulo 16384, which keeps the wheel inside its 14-bit range of 0 to
    // 16383.
    midi.addEvent (juce::MidiMessage::pitchWheel (1, (blockIndex * 977) % 16384), 200);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 1, blockIndex % 128), 210);
    // Controller 64 steps through 0, 40, 80 and 120, so the pedal crosses between up and down from
    // block to block.
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 64, (blockIndex % 4) * 40), 220);
    midi.addEvent (juce::MidiMessage::controllerEvent (1, 7, 100), 230);

    // Block indices 49, 99, 149 and so on also get all-notes-off on channel 2, 40 times in 2000
    // blocks.
    if (blockIndex % 50 == 49)
        midi.addEvent (juce::MidiMessage::allNotesOff (2), 300);

    return midi;
}

/** Sizes of the MIDI buffer each framework wrapper hands to the plug-in and keeps from block to
    block: the VST3 wrapper prepares 2 KB, the LV2 wrapper 8 KB, the Standalone nothing. */
struct HostBuffer
{
    const char* wrapper;
    size_t bytes;
};

constexpr HostBuffer hostBuffers[] { { "VST3", 2048 }, { "LV2", 8192 }, { "Standalone", 0 } };

/** Counts every allocation from the very first block on. */
int allocationsWhileProcessing (H& h, int blocks, size_t hostBufferBytes)
{
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    // Room is reserved before any block so the buffer starts at the wrapper's capacity; with 0
    // bytes, every growth has to come from the processor's own handling.
    midi.ensureSize (hostBufferBytes);

    int total = 0;

    for (int b = 0; b < blocks; ++b)
    {
        const auto input = busyBlock (b);
        // Clearing keeps whatever storage the buffer already has, as a host's buffer would between
        // blocks.
        midi.clear();

        // Arms learning at blocks 7, 107, 207 and so on, 20 times over 2000 blocks.
        if (b % 100 == 7)
            h.processor.midiLearnArmed = true; // the next controller is learnt and posted

        for (const auto event : input)
            midi.addEvent (event.data, event.numBytes, event.samplePosition);

        // Created only after the input has been copied in, so the copy's allocations are left out
        // of the total.
        AllocationCounter counter;
        h.processor.processBlock (audio, midi);
        total += counter.count();
        // Moves the play head on by one block at 48 kHz so tempo-dependent code sees time pass.
        h.playHead.advance (512, 48000.0);
    }

    return total;
}
} // namespace

TEST (ProcessBlockAllocations, NoneWithBusyMidi)
{
    for (const auto& host : hostBuffers)
    {
        // A fresh harness per host size keeps state from one run out of the next.
        H h;
        h.processor.pedalHoldsAnchor = true;
        h.processor.transposeMidiCC = 21;
        h.playHead.play (0.0, 120.0);
        EXPECT_EQ (allocationsWhileProcessing (h, 2000, host.bytes), 0) << host.wrapper;
    }
}

TEST (ProcessBlockAllocations, NoneWithAutoWalkAndSixteenToneVoices)
{
    for (const auto& host : hostBuffers)
    {
        H h;
        h.processor.autoWalkEnabled = true;
        h.processor.synthEnabled = true;
        *h.processor.autoWalkSpeedParam = 5;
        *h.processor.autoWalkUnitParam = 2;
        h.playHead.play (0.0, 300.0);

        // Sixteen voices busy before counting starts, so voice stealing is exercised too.
        for (int note = 40; note < 56; ++note)
            h.processor.synth.noteOn (note, 0.5f);

        EXPECT_EQ (allocationsWhileProcessing (h, 2000, host.bytes), 0) << host.wrapper;
    }
}

TEST (ProcessBlockAllocations, NoneWithNotesFromTheOnScreenKeyboard)
{
    // The transport is stopped and the MIDI buffer stays empty, so the only notes come from the
    // on-screen keys.
    H h;
    h.playHead.stop();
    juce::AudioBuffer<float> audio (2, 512);
    juce::MidiBuffer midi;
    midi.ensureSize (2048);
    int total = 0;

    for (int b = 0; b < 200; ++b)
    {
        // Every third block presses a key and the next block releases that same key, for example
        // block 3 presses 51 and block 4 releases it; the third block of each group changes
        // nothing.
        if (b % 3 == 0)
            h.processor.onScreenKeys.press (48 + b % 40, 0.8f);
        else if (b % 3 == 1)
            h.processor.onScreenKeys.release (48 + (b - 1) % 40);

        midi.clear();
        // Press and release happen before the counter exists, so only the processor's reading of
        // those keys is counted.
        AllocationCounter counter;
        h.processor.processBlock (audio, midi);
        total += counter.count();
    }

    EXPECT_EQ (total, 0);
}

TEST (ProcessBlockAllocations, NoneForSystemExclusivePassedThrough)
{
    // An 11-byte GS reset and a long dump: longer than a message keeps without the heap.
    const std::vector<juce::uint8> gsReset { 0xf0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7f, 0x00, 0x41, 0xf7 };
    std::vector<juce::uint8> dump (200, 0x11);
    dump.front() = 0xf0;
    dump.back() = 0xf7;

    // The same messages go through once while walking and once bypassed, each with its own
    // harness.
    for (const bool bypassed : { false, true })
    {
        H h;
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (2048);
        int total = 0;

        for (int b = 0; b < 20; ++b)
        {
            midi.clear();
            midi.addEvent (gsReset.data(), (int) gsReset.size(), 10);
            midi.addEvent (dump.data(), (int) dump.size(), 20);

            AllocationCounter counter;

            if (bypassed)
                h.processor.processBlockBypassed (audio, midi);
            else
                h.processor.processBlock (audio, midi);

            total += counter.count();
        }

        EXPECT_EQ (total, 0) << (bypassed ? "bypassed" : "walking");

        // After the last block, the buffer must hold exactly the two messages, in order and
        // unchanged, in both modes.
        std::vector<std::vector<juce::uint8>> passed;

        for (const auto event : midi)
            passed.emplace_back (event.data, event.data + event.numBytes);

        EXPECT_EQ (passed, (std::vector<std::vector<juce::uint8>> { gsReset, dump })) << "passed through byte for byte";
    }
}

namespace
{
// Called through pointers the optimiser cannot see through, so no allocation is elided.
void* (*volatile cMalloc) (size_t) = std::malloc;
void* (*volatile cCalloc) (size_t, size_t) = std::calloc;
void* (*volatile cRealloc) (void*, size_t) = std::realloc;
} // namespace

// Proves the counter catches each route into the heap; otherwise the zero totals above would prove
// nothing.
TEST (ProcessBlockAllocations, CounterSeesEveryKindOfAllocation)
{
    struct Case
    {
        const char* name;
        void (*allocate)();
    };

    for (const auto& c : { Case { "operator new", [] { ::operator delete (::operator new (16)); } },
                           Case { "malloc", [] { std::free (cMalloc (16)); } },
                           Case { "calloc", [] { std::free (cCalloc (4, 4)); } },
                           Case { "realloc", [] { std::free (cRealloc (nullptr, 16)); } },
                           Case { "a local MidiBuffer", [] {
                                     // A local buffer with no reserved room must allocate when it
                                     // stores its first event, showing allocations inside the
                                     // framework are counted too.
                                     juce::MidiBuffer local;
                                     local.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
                                 } } })
    {
        AllocationCounter counter;
        c.allocate();
        // At least one rather than exactly one, because a single call may make more than one
        // allocation.
        EXPECT_GE (counter.count(), 1) << c.name;
    }
}
