/*
 * Drives the processor's auto walk through ProcessorHarness and checks the MIDI it sends. The
 * tests cover when ticks fall, both free running from the last tempo and on the host's ppq grid;
 * how the wheels change the ticked note and its velocity; and which state the walk is in as keys,
 * the pedal and the transport change. They also check that hostile transports stay bounded, with
 * every note-on matched by a note-off. Each test builds a harness with autoWalking, feeds keys
 * with run and reads later output with collect, comparing events as block, position and text,
 * while the ledger reports notes left unmatched.
 */
#include "processor/AutoWalkClock.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using H = ProcessorHarness;
using State = PluginProcessor::AutoWalkState;
using Texts = std::vector<std::string>;

namespace
{
// speed picks a length from the table tested in TableWithDottedAndTriplet (2 is a quarter, 4 a
// sixteenth), and unit makes it straight, dotted or triplet.
void setSpeed (PluginProcessor& p, int speed, int unit = 0)
{
    *p.autoWalkSpeedParam = speed;
    *p.autoWalkUnitParam = unit;
}

/** A harness with auto walk on, overlap off and the given transport. */
std::unique_ptr<H> autoWalking (int speed, int unit = 0, double sampleRate = 48000.0, int blockSize = 512)
{
    auto h = std::make_unique<H> (sampleRate, blockSize);
    h->processor.autoWalkEnabled = true;
    h->processor.overlapNotes = false;
    setSpeed (h->processor, speed, unit);
    // With the transport stopped the clock runs free from the processor's last tempo. The one
    // block run here lets the settings take effect, so the first key block a test sends is block
    // 1.
    h->playHead.stop();
    h->run();
    return h;
}

/** Absolute sample index of every note-on in events, counted from the harness's first block. */
std::vector<long> noteOnTimes (const std::vector<OutEvent>& events, int blockSize)
{
    std::vector<long> times;

    // rfind at position 0 is a prefix test, so only texts starting with "on " count; each time is
    // the block's start plus the event's position within it.
    for (const auto& e : events)
        if (e.text.rfind ("on ", 0) == 0)
            times.push_back ((long) e.block * blockSize + e.position);

    return times;
}

std::vector<OutEvent> collect (H& h, int blocks)
{
    return h.runBlocks (blocks);
}
} // namespace

TEST (AutoWalkLengths, TableWithDottedAndTriplet)
{
    // Index 0 is a whole note of four beats and index 2 a quarter; unit 1 multiplies by 1.5 (an
    // eighth, 0.5, becomes 0.75), and unit 2 multiplies by 2/3.
    EXPECT_DOUBLE_EQ (autowalk::noteLengthBeats (0, 0), 4.0);
    EXPECT_DOUBLE_EQ (autowalk::noteLengthBeats (2, 0), 1.0);
    EXPECT_DOUBLE_EQ (autowalk::noteLengthBeats (3, 1), 0.75);
    EXPECT_DOUBLE_EQ (autowalk::noteLengthBeats (5, 2), 0.125 * 2.0 / 3.0);
    EXPECT_DOUBLE_EQ (autowalk::noteLengthBeats (4, 7), 0.25) << "unknown units are straight";
}

TEST (AutoWalkFreeRunning, FirstTickFortySixBlocksLaterAtOffset448)
{
    auto h = autoWalking (2);
    h->run ({ { 0, H::on (60) } });
    // A quarter at the default 120 bpm is 24000 samples. Counting from the key at the start of
    // block 1, the tick falls at sample 24512, which is block 47 at offset 24512 - 47 * 512 = 448,
    // so blocks 2 to 46 stay silent.
    EXPECT_TRUE (collect (*h, 45).empty());

    const auto tick = h->run();
    EXPECT_EQ (tick, (std::vector<OutEvent> { { 47, 448, "off 60" }, { 47, 448, "on 60" } }))
        << "a held key repeats: note-off before note-on at the same position";
}

TEST (AutoWalkFreeRunning, DottedEighthAt100BpmAnd44k)
{
    auto h = autoWalking (3, 1, 44100.0, 512);
    h->processor.lastBpm = 100.0;
    const long keyBlockStart = (long) h->blocksRun * 512;
    h->run ({ { 0, H::on (60) } });
    const auto times = noteOnTimes (collect (*h, 90), 512);

    ASSERT_GE (times.size(), 2u);
    // A dotted eighth is 0.75 beat. At 100 bpm a beat lasts 0.6 s, so a tick lasts 0.45 s, which
    // is 19845 samples at 44.1 kHz, counted from the key at offset 0.
    EXPECT_EQ (times[0] - keyBlockStart, 19845);
    EXPECT_EQ (times[1] - keyBlockStart, 2 * 19845);
}

TEST (AutoWalkSynced, SixteenthGridFromPpqTen)
{
    auto h = autoWalking (4);
    h->playHead.play (10.0, 120.0);
    h->run(); // the transport start resets the walk
    // Setting the position again makes the key's block start at ppq 10 rather than where the reset
    // block left the transport.
    h->playHead.play (10.0, 120.0);
    const long start = (long) h->blocksRun * 512;
    h->run ({ { 0, H::on (60) } });
    const auto times = noteOnTimes (collect (*h, 40), 512);

    ASSERT_GE (times.size(), 3u);

    // 16ths at 120 bpm and 48 kHz are 6000 samples apart; the first falls at ppq 10.25.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR ((double) (times[i] - start), 6000.0 * (double) (i + 1), 1.0) << i;
}

TEST (AutoWalkSynced, FirstTickIsAtLeastHalfATickAway)
{
    struct Case
    {
        double startPpq, firstTickPpq;
    };

    // At 120 bpm a quarter is 24000 samples. From ppq 10.2, beat 11 is 0.8 beat away, at least
    // half a tick, so it gets the first tick 19200 samples on. From 10.6, beat 11 is only 0.4 beat
    // away, so the first tick waits for beat 12, 33600 samples on.
    for (auto c : { Case { 10.2, 11.0 }, Case { 10.6, 12.0 } })
    {
        auto h = autoWalking (2);
        h->playHead.play (c.startPpq, 120.0);
        h->run();
        h->playHead.play (c.startPpq, 120.0);
        const long start = (long) h->blocksRun * 512;
        h->run ({ { 0, H::on (60) } });
        const auto times = noteOnTimes (collect (*h, 80), 512);

        ASSERT_GE (times.size(), 1u);
        const double samplesPerQuarter = 24000.0;
        EXPECT_NEAR ((double) (times[0] - start), (c.firstTickPpq - c.startPpq) * samplesPerQuarter, 1.0) << c.startPpq;
    }
}

TEST (AutoWalkSynced, SixteenTicksAtMostThenTheRestAtTheNextBlockStart)
{
    // 32nd triplets at 300 bpm: a block of 16384 samples spans about 20.5 ticks.
    auto h = autoWalking (5, 2, 48000.0, 16384);
    h->playHead.play (0.0, 300.0);
    h->run();
    h->playHead.play (0.0, 300.0);
    // With the transport frozen the test sets each block's ppq itself; span is one block in beats,
    // 16384 / 48000 s at five beats a second, about 1.71.
    h->advanceTransport = false;
    h->run ({ { 0, H::on (60) } });

    const double span = 16384.0 / 48000.0 * 5.0;
    h->playHead.play (span, 300.0);
    const auto first = h->run();
    // The block after the key spans about 20.5 tick points but sends exactly the cap of 16.
    EXPECT_EQ (noteOnTimes (first, 16384).size(), 16u);

    h->playHead.play (2.0 * span, 300.0);
    const auto second = h->run();
    int atStart = 0;

    for (const auto& e : second)
        if (e.text.rfind ("on ", 0) == 0 && e.position == 0)
            ++atStart;

    EXPECT_GE (atStart, 4) << "the ticks the cap held back follow at offset 0";
}

TEST (AutoWalkSynced, LoopBackContinuesOnTheGrid)
{
    auto h = autoWalking (2);
    h->playHead.play (8.0, 120.0);
    h->run();
    h->playHead.play (8.0, 120.0);
    h->run ({ { 0, H::on (60) } });
    collect (*h, 100); // plays past ppq 12

    h->playHead.play (8.0, 120.0); // the host loops back while playing
    const long loopStart = (long) h->blocksRun * 512;
    const auto times = noteOnTimes (collect (*h, 60), 512);

    ASSERT_GE (times.size(), 2u) << "the walk must not fall silent after a loop";
    // Ppq 8 is a whole quarter, so the loop's first sample gets a tick, and the next tick follows
    // one quarter, 24000 samples, later.
    EXPECT_EQ (times[0], loopStart) << "the loop start lies on the grid and gets its tick";
    EXPECT_NEAR ((double) (times[1] - times[0]), 24000.0, 1.0);
}

TEST (AutoWalkWheels, PitchWheelAddsAnOctaveOfEnabledKeys)
{
    struct Case
    {
        int wheel;
        int expectedTick;
    };

    // Full up moves the tick an octave above 60 and full down an octave below, while centre leaves
    // it on the held key. Collecting 47 blocks reaches past the tick in block 47.
    for (auto c : { Case { 16383, 72 }, Case { 0, 48 }, Case { 8192, 60 } })
    {
        auto h = autoWalking (2);
        h->run ({ { 0, H::on (60) }, { 1, juce::MidiMessage::pitchWheel (1, c.wheel) } });
        const auto out = texts (collect (*h, 47));
        EXPECT_EQ (out, Texts ({ "off 60", "on " + std::to_string (c.expectedTick) })) << c.wheel;
    }
}

TEST (AutoWalkWheels, PitchWheelCountsTheKeysOfTheMapTheTicksStepOver)
{
    auto h = autoWalking (2);
    h->run ({ { 0, H::on (60) }, { 1, juce::MidiMessage::pitchWheel (1, 16383) } });

    // A key map written from another thread but not yet taken up by a block: the ticks still
    // step over C major, so the wheel's octave is seven of its keys, not twelve.
    for (auto& key : h->processor.keyStates)
        key = true;

    EXPECT_EQ (texts (collect (*h, 47)), Texts ({ "off 60", "on 72" }));
}

TEST (AutoWalkWheels, WheelsAreConsumedDuringTheWalk)
{
    auto h = autoWalking (2);
    // Only the key's note-on comes out: the mod wheel and the pitch wheel are stored in the
    // processor rather than passed on.
    const auto out = texts (h->run ({ { 0, H::on (60) }, { 1, H::cc (1, 90) }, { 2, juce::MidiMessage::pitchWheel (1, 9000) } }));
    EXPECT_EQ (out, Texts ({ "on 60" }));
    EXPECT_EQ (h->processor.modWheelValue, 90);
    EXPECT_EQ (h->processor.pitchWheelValue, 9000);
}

TEST (AutoWalkWheels, ModWheelSetsTheTickVelocity)
{
    struct Case
    {
        int modWheel, velocity;
    };

    // The key's velocity is 77 so that the two cases differ: at wheel 0 the tick keeps 77, and at
    // wheel 90 it takes 90.
    for (auto c : { Case { 0, 77 }, Case { 90, 90 } })
    {
        auto h = autoWalking (2);
        h->processor.modWheelToVel = true;
        h->processor.modWheelValue = c.modWheel;
        h->run ({ { 0, H::on (60, 77) } });
        collect (*h, 45);
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> audio (2, 512);
        // Calling processBlock directly, after blocks 2 to 46, renders the tick's block into a
        // buffer the test can read velocities from; the harness's texts carry no velocity.
        h->processor.processBlock (audio, midi);

        int velocity = -1;

        for (const auto m : midi)
            if (m.getMessage().isNoteOn())
                velocity = m.getMessage().getVelocity();

        EXPECT_EQ (velocity, c.velocity) << c.modWheel;
    }
}

TEST (AutoWalkStates, TransitionsFollowTheHeldKeys)
{
    auto h = autoWalking (2);
    auto& p = h->processor;

    h->run ({ { 0, H::on (60) } });
    EXPECT_EQ (p.autoWalkState, State::Repeat);

    EXPECT_TRUE (h->run ({ { 0, H::on (64) } }).empty()) << "a step key plays nothing at once during the walk";
    EXPECT_EQ (p.autoWalkState, State::Walk);
    // 64 is two keys of C major above 60 (62, then 64), hence step 2.
    EXPECT_EQ (p.autoWalkStep, 2);

    h->run ({ { 0, H::off (64) } });
    EXPECT_EQ (p.autoWalkState, State::Repeat);
    EXPECT_EQ (p.autoWalkStep, 0);

    EXPECT_EQ (texts (h->run ({ { 0, H::off (60) } })), Texts ({ "off 60" }));
    EXPECT_EQ (p.autoWalkState, State::Released);
    EXPECT_EQ (p.autoWalkNote, -1);

    // Turning the walk off takes effect at the next block, which moves the state to Off.
    p.autoWalkEnabled = false;
    h->run();
    EXPECT_EQ (p.autoWalkState, State::Off);

    // Key 60 is pressed while the walk is off, so it is already held as the anchor when 62 arrives
    // with the walk on.
    h->run ({ { 0, H::on (60) } });
    p.autoWalkEnabled = true;
    h->run ({ { 0, H::on (62) } });
    EXPECT_EQ (p.autoWalkState, State::Walk) << "a step key from Off plays and starts walking";
}

TEST (AutoWalkStates, WalkStepsEveryTick)
{
    auto h = autoWalking (2);
    h->run ({ { 0, H::on (60) } });
    h->run ({ { 0, H::on (62) } });
    // The 100 blocks, 51200 samples, hold two quarter ticks: the first plays the step above the
    // anchor, and the second moves one step further.
    const auto out = texts (collect (*h, 100));
    EXPECT_EQ (out, Texts ({ "off 60", "on 62", "off 62", "on 64" }));
}

TEST (AutoWalkStates, PedalReleaseOfTheLastKeyStopsTheWalk)
{
    auto h = autoWalking (2);
    h->processor.pedalHoldsAnchor = true;
    // The pedal goes down at position 0, before the key at position 1, so releasing the key leaves
    // the anchor held and the walk repeating.
    h->run ({ { 0, H::cc (64, 127) }, { 1, H::on (60) } });
    h->run ({ { 0, H::off (60) } });
    EXPECT_EQ (h->processor.autoWalkState, State::Repeat);
    // Lifting the pedal at position 9 ends the anchor, and its note-off goes out before the pedal
    // message itself.
    EXPECT_EQ (texts (h->run ({ { 9, H::cc (64, 0) } })), Texts ({ "off 60", "cc 64 0" }));
    EXPECT_EQ (h->processor.autoWalkState, State::Released);
}

TEST (AutoWalkStates, ResetReturnsToReleased)
{
    auto h = autoWalking (2);
    h->run ({ { 0, H::on (60) } });
    // Starting the transport resets the walk: the held key is dropped and the pitch wheel returns
    // to centre.
    h->playHead.play (0.0, 120.0);
    h->run();
    EXPECT_EQ (h->processor.autoWalkState, State::Released);
    EXPECT_EQ (h->processor.pitchWheelValue, 8192);
}

TEST (AutoWalkChannels, EveryNoteOffUsesItsNoteOnsChannel)
{
    auto h = autoWalking (2);
    h->run ({ { 0, H::on (60, 100, 1) } });
    collect (*h, 47); // a tick on channel 1
    h->run ({ { 0, H::on (64, 100, 2) } }); // the step key moves later ticks to channel 2
    collect (*h, 47);
    h->run ({ { 0, H::off (64, 2) }, { 1, H::off (60, 1) } });

    // problems() is empty only if each note-off went out on its note-on's channel, across the
    // switch from channel 1 to channel 2.
    EXPECT_EQ (h->ledger.problems(), "");
}

TEST (AutoWalkOverlap, TickNoteOffCarriesIntoTheNextBlock)
{
    auto h = autoWalking (4);
    h->processor.overlapNotes = true;
    h->processor.lastBpm = 120.0;
    h->run ({ { 0, H::on (60) } });
    h->run ({ { 0, H::on (62) } });

    // 16ths free running, 6000 samples apart: find a tick in the last 96 samples of a block.
    std::string previous = "on 62";

    for (int i = 0; i < 400; ++i)
    {
        const auto out = h->run();

        if (out.empty())
            continue;

        const auto tick = out.front();
        ASSERT_EQ (tick.text.rfind ("on ", 0), 0u) << tick;

        // With overlap on, the previous note's note-off comes 96 samples after the next tick. A
        // tick at 480 puts it at 576, which is offset 64 of the next block.
        if (tick.position + 96 >= 512)
        {
            // substr (3) strips "on " to leave the previous note number.
            const std::vector<OutEvent> expected { { tick.block + 1, tick.position + 96 - 512, "off " + previous.substr (3) } };
            EXPECT_EQ (h->run(), expected);
            return;
        }

        previous = tick.text;
    }

    FAIL() << "no tick fell in the last 96 samples of a block";
}

TEST (AutoWalkSynced, CountInTicksOnTheHostsGridIncludingBeatZero)
{
    // A new instance knows no tempo but 120; the host counts in two beats at 90 bpm.
    auto h = autoWalking (2);
    h->playHead.play (-2.0, 90.0);
    h->run(); // the transport start resets the walk
    h->playHead.play (-2.0, 90.0);
    const long start = (long) h->blocksRun * 512;
    h->run ({ { 0, H::on (60) } });
    const auto times = noteOnTimes (collect (*h, 200), 512);

    // Quarters at 90 bpm are 32 000 samples apart: ticks at beats −1, 0, 1.
    ASSERT_GE (times.size(), 3u);

    // The host's 90 bpm sets the spacing here, not the instance's 120, which would put the ticks
    // 24000 samples apart.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR ((double) (times[i] - start), 32000.0 * (double) (i + 1), 1.0) << "tick " << i;
}

// One hostile transport: a ppq and tempo pair fed unchanged to every block after the reset.
struct HostileCase
{
    const char* name;
    double ppq, bpm;
};

class AutoWalkHostilePlayHead : public testing::TestWithParam<HostileCase>
{
};

TEST_P (AutoWalkHostilePlayHead, StaysBoundedAndLeavesNothingHanging)
{
    const auto c = GetParam();
    auto h = autoWalking (5, 2, 48000.0, 1024);
    h->processor.overlapNotes = true;
    h->playHead.play (1.0, 120.0);
    h->run();
    // With the transport frozen, every following block sees the same hostile position and tempo.
    h->advanceTransport = false;
    h->playHead.play (c.ppq, c.bpm);
    h->run ({ { 0, H::on (60) } });
    h->run ({ { 0, H::on (64) } });

    for (int i = 0; i < 50; ++i)
    {
        const auto out = h->run();
        // 16 is the per-block tick cap checked in
        // SixteenTicksAtMostThenTheRestAtTheNextBlockStart; no transport may push more note-ons
        // than that into one block.
        EXPECT_LE (noteOnTimes (out, 1024).size(), 16u) << c.name;
    }

    h->run ({ { 0, H::off (64) }, { 1, H::off (60) } });
    // Two more blocks give any note-off carried past a block end, as overlap allows, time to go
    // out before the ledger is checked.
    h->runBlocks (2);
    EXPECT_EQ (h->ledger.problems(), "") << c.name;
}

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

// Names are "case" plus the index because test names can't hold the spaces in the cases' own
// names.
INSTANTIATE_TEST_SUITE_P (Table, AutoWalkHostilePlayHead,
                          testing::Values (HostileCase { "nan position", notANumber, 120.0 },
                                           HostileCase { "infinite position", infinity, 120.0 },
                                           HostileCase { "negative position", -4.0, 120.0 },
                                           HostileCase { "huge position", 1.0e300, 120.0 },
                                           HostileCase { "nan tempo", 4.0, notANumber },
                                           HostileCase { "zero tempo", 4.0, 0.0 },
                                           HostileCase { "negative tempo", 4.0, -120.0 },
                                           HostileCase { "huge tempo", 4.0, 1.0e12 },
                                           HostileCase { "hours ahead", 1.0e6, 120.0 }),
                          [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (AutoWalkHostile, ZeroTempoWithTheGridBehindSendsNoTicks)
{
    auto h = autoWalking (2);
    h->playHead.play (4.0, 120.0);
    h->run();
    h->playHead.play (4.0, 120.0);
    h->run ({ { 0, H::on (60) } });
    // Ppq 9 with tempo 0 leaves no tempo to turn beats into samples, and the five frozen blocks
    // must send no tick.
    h->playHead.play (9.0, 0.0);
    h->advanceTransport = false;
    EXPECT_TRUE (collect (*h, 5).empty());
}

TEST (AutoWalkHostile, JumpsForwardByHoursDoNotMachineGun)
{
    auto h = autoWalking (2);
    h->playHead.play (0.0, 120.0);
    h->run();
    h->playHead.play (0.0, 120.0);
    h->run ({ { 0, H::on (60) } });
    collect (*h, 60);
    // A jump of 200000 beats must not send all the missed ticks: the next ten blocks carry at most
    // two note-ons.
    h->playHead.play (2.0e5, 120.0);
    const auto out = collect (*h, 10);
    EXPECT_LE (noteOnTimes (out, 512).size(), 2u);
}

TEST (AutoWalkHostile, NoSampleRateMeansNoTicks)
{
    // A sample rate of 0 gives no samples per beat, so 100 blocks must stay silent rather than
    // ticking.
    H h (0.0, 512);
    h.processor.autoWalkEnabled = true;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    EXPECT_TRUE (h.runBlocks (100).empty());
}

TEST (AutoWalkClock, NoTickBeforeTheKeyThatStartedIt)
{
    // 16ths at 180 bpm are 4000 samples apart, shorter than this block: the grid from the
    // block's start would put a tick before the key pressed late in the block.
    auto h = autoWalking (4, 0, 48000.0, 4096);
    h->processor.lastBpm = 180.0;
    // At 180 bpm a beat is 16000 samples and a sixteenth 4000, which is shorter than the
    // 4096-sample block. The only output is the key's own note-on at 4090, in block 1.
    const auto out = h->run ({ { 4090, H::on (60) } });
    EXPECT_EQ (out, (std::vector<OutEvent> { { 1, 4090, "on 60" } }));

    // Releasing the key lets the ledger confirm that the single note-on got its note-off.
    h->run ({ { 100, H::off (60) } });
    EXPECT_EQ (h->ledger.problems(), "");
}
