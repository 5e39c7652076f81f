#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using H = ProcessorHarness;
using Texts = std::vector<std::string>;

namespace
{
/** A harness with the given overlap and release mode and the transport stopped. */
struct WalkFixture : testing::Test
{
    WalkFixture()
    {
        h.processor.overlapNotes = false;
        h.playHead.stop();
        h.run(); // settle the reset rule on a stopped transport
    }

    H h;
};
} // namespace

TEST_F (WalkFixture, AnchorThenStepKeysWalkOverTheScale)
{
    EXPECT_EQ (texts (h.run ({ { 10, H::on (60) } })), Texts ({ "on 60" }));
    EXPECT_EQ (texts (h.run ({ { 10, H::on (64) } })), Texts ({ "off 60", "on 64" }));
    EXPECT_EQ (texts (h.run ({ { 10, H::off (64) }, { 20, H::on (62) } })), Texts ({ "off 64", "on 65" }))
        << "release mode 1 stops the note of the released key, then 62 steps up one key from the cursor";
    EXPECT_EQ (texts (h.run ({ { 10, H::off (62) }, { 20, H::on (59) } })), Texts ({ "off 65", "on 64" }));
}

TEST_F (WalkFixture, HeldKeysStepRelativeToTheAnchorWhateverSounds)
{
    h.processor.releaseMode = 0;
    h.run ({ { 0, H::on (60) } });
    EXPECT_EQ (texts (h.run ({ { 5, H::on (64) } })), Texts ({ "off 60", "on 64" }));
    EXPECT_EQ (texts (h.run ({ { 5, H::on (62) } })), Texts ({ "off 64", "on 65" }));
    EXPECT_EQ (texts (h.run ({ { 5, H::on (59) } })), Texts ({ "off 65", "on 64" }));
    EXPECT_EQ (h.processor.anchorKey, 60);
    EXPECT_EQ (h.processor.stepKey, 59);
    EXPECT_EQ (h.processor.stepOffset, -1);
}

TEST_F (WalkFixture, NoteOffComesFirstAtTheKeysPosition)
{
    h.run ({ { 0, H::on (60) } });
    EXPECT_EQ (h.run ({ { 77, H::on (64) } }), (std::vector<OutEvent> { { 2, 77, "off 60" }, { 2, 77, "on 64" } }));
}

TEST (WalkOverlap, LegatoNoteOffsFollowTwoMillisecondsLater)
{
    H h;
    h.playHead.stop();
    h.run();

    const auto out = h.run ({ { 100, H::on (60) }, { 200, H::on (64) }, { 300, H::on (62) } });
    EXPECT_EQ (out, (std::vector<OutEvent> { { 1, 100, "on 60" },
                                             { 1, 200, "on 64" },
                                             { 1, 296, "off 60" },
                                             { 1, 300, "on 65" },
                                             { 1, 396, "off 64" } }));
}

TEST (WalkOverlap, NoteOffBeyondTheBlockIsCarriedIntoTheNext)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });

    EXPECT_EQ (h.run ({ { 480, H::on (64) } }), (std::vector<OutEvent> { { 2, 480, "on 64" } }));
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 3, 64, "off 60" } }));
    EXPECT_TRUE (h.run().empty());
}

TEST_F (WalkFixture, SpecialSteps)
{
    struct Case
    {
        const char* name;
        int key;
        Texts expected;
    };

    for (const auto& c : { Case { "black key next to the anchor walks one key", 61, { "off 60", "on 62 ch2" } },
                           Case { "the anchor's own note again walks up", 60, { "off 60", "on 62 ch2" } } })
    {
        H fresh;
        fresh.processor.overlapNotes = false;
        fresh.playHead.stop();
        fresh.run();
        fresh.run ({ { 0, H::on (60) } });
        EXPECT_EQ (texts (fresh.run ({ { 0, H::on (c.key, 100, 2) } })), c.expected) << c.name;
    }
}

TEST_F (WalkFixture, WalkStopsAtTheTopAndCountsOnBeyond)
{
    h.processor.keySnapEnd = 127;
    h.run ({ { 0, H::on (127) } });
    EXPECT_EQ (texts (h.run ({ { 0, H::on (127, 90, 1) } })), Texts ({ "off 127", "on 127" }))
        << "cursor 127 stepped up stays on the last valid note";
    EXPECT_EQ (h.processor.cursor, 129);
}

TEST_F (WalkFixture, ReleaseModeOneStopsWithTheKeyThatPlayed)
{
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 0, H::on (64) } });
    EXPECT_EQ (texts (h.run ({ { 0, H::off (64) } })), Texts ({ "off 64" })) << "60 is still held";

    H other;
    other.processor.overlapNotes = false;
    other.playHead.stop();
    other.run();
    other.run ({ { 0, H::on (60) } });
    other.run ({ { 0, H::on (64) } });
    EXPECT_TRUE (other.run ({ { 0, H::off (60) } }).empty()) << "releasing the anchor first sends nothing";
    EXPECT_EQ (other.processor.anchorKey, 64);
}

TEST_F (WalkFixture, ReleaseModeZeroStopsWithTheLastKey)
{
    h.processor.releaseMode = 0;
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 0, H::on (64) } });
    EXPECT_TRUE (h.run ({ { 0, H::off (64) } }).empty());
    EXPECT_EQ (texts (h.run ({ { 3, H::off (60) } })), Texts ({ "off 64" }));
    EXPECT_EQ (h.processor.anchorKey, -1);
    EXPECT_EQ (h.processor.lastOutput, -1);
}

TEST_F (WalkFixture, PedalDefersTheAnchorRelease)
{
    h.processor.pedalHoldsAnchor = true;
    h.run ({ { 0, H::on (60) }, { 1, H::cc (64, 127) } });
    const auto held = h.run ({ { 0, H::off (60) } });
    EXPECT_TRUE (held.empty());
    EXPECT_EQ (h.processor.anchorKey, 60);

    EXPECT_EQ (h.run ({ { 50, H::cc (64, 0) } }), (std::vector<OutEvent> { { 3, 50, "off 60" }, { 3, 50, "cc 64 0" } }));
    EXPECT_EQ (h.processor.anchorKey, -1);
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
}

TEST_F (WalkFixture, PedalReleaseWithOtherKeysHeldMovesTheAnchorToTheNewest)
{
    h.processor.pedalHoldsAnchor = true;
    h.run ({ { 0, H::on (60) }, { 1, H::cc (64, 100) }, { 2, H::on (64) }, { 3, H::on (67) } });
    h.run ({ { 0, H::off (60) } });
    EXPECT_EQ (texts (h.run ({ { 0, H::cc (64, 10) } })), Texts ({ "cc 64 10" }));
    EXPECT_EQ (h.processor.anchorKey, 67);
}

TEST_F (WalkFixture, PedalReleaseNeverLeavesTheWalkedNoteSounding)
{
    // Release mode 1: the anchor's note stopped with a step key, which was then released; the
    // pedal-held anchor is the last key, so its release ends the walk with nothing sounding.
    h.processor.pedalHoldsAnchor = true;
    h.run ({ { 0, H::on (60) }, { 1, H::cc (64, 100) } });
    h.run ({ { 0, H::off (60) } });
    h.run ({ { 0, H::on (64) } });
    const auto out = texts (h.run ({ { 0, H::off (64) }, { 10, H::cc (64, 0) } }));
    EXPECT_EQ (out, Texts ({ "off 64", "cc 64 0" }));
    EXPECT_EQ (h.processor.soundingNote, -1);
}

TEST_F (WalkFixture, TransposeShiftsWalkKeysBeforeTheWalk)
{
    h.processor.setTranspose (2);
    h.run();
    EXPECT_EQ (texts (h.run ({ { 0, H::on (60) } })), Texts ({ "on 62" }));
    EXPECT_EQ (h.processor.anchorKey, 60);
    EXPECT_EQ (h.processor.anchorPitch, 62);
}

TEST_F (WalkFixture, TransposeChangeResetsAtTheStartOfTheNextBlock)
{
    h.run ({ { 0, H::on (60, 100, 3) } });
    h.processor.setTranspose (-5);
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 2, 0, "off 60 ch3" }, { 2, 0, "cc 123 0 ch3" } }));
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
    EXPECT_EQ (h.processor.anchorKey, -1);
}

TEST (WalkReset, RestoredTransposeResetsTheFirstBlock)
{
    H h;
    h.processor.setTranspose (3);
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 0, 0, "cc 123 0" } }));
    EXPECT_TRUE (h.run().empty());
}

TEST (WalkReset, TransportStartSendsAllNotesOffOnTheLastChannel)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60, 100, 5) }, { 10, H::off (60, 5) } });
    h.playHead.play (0.0, 120.0);
    EXPECT_EQ (texts (h.run()), Texts ({ "cc 123 0 ch5" }));
    EXPECT_TRUE (h.run().empty()) << "only the start of play resets";
}

TEST (WalkReset, CarriedNoteOffsSurviveAReset)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 500, H::on (64) } }); // note-off for 60 carried
    h.playHead.play (0.0, 120.0);
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 3, 0, "off 64" }, { 3, 0, "cc 123 0" }, { 3, 84, "off 60" } }));
}

struct LearntCase
{
    int value, transpose;
};

class LearntTranspose : public testing::TestWithParam<LearntCase>
{
};

TEST_P (LearntTranspose, ControllerValueMapsOntoTheRange)
{
    H h;
    h.processor.transposeMidiCC = 20;
    h.run ({ { 0, H::cc (20, GetParam().value) } });
    EXPECT_EQ (h.processor.getTranspose(), GetParam().transpose);
}

INSTANTIATE_TEST_SUITE_P (Table, LearntTranspose,
                          testing::Values (LearntCase { 0, -24 }, LearntCase { 64, 0 }, LearntCase { 127, 24 },
                                           LearntCase { 100, 13 }, LearntCase { 1, -24 }),
                          [] (const auto& info) { return "value" + std::to_string (info.param.value); });

TEST_F (WalkFixture, OtherMessagesPassThroughAtTheirPositions)
{
    const auto out = h.run ({ { 3, H::cc (7, 99) },
                              { 5, H::on (30) },
                              { 9, juce::MidiMessage::pitchWheel (1, 1000) },
                              { 11, juce::MidiMessage::aftertouchChange (2, 60, 50) },
                              { 12, H::off (30) },
                              { 400, juce::MidiMessage::programChange (1, 7) } });

    ASSERT_EQ (out.size(), 4u) << "snap keys never reach the output";
    EXPECT_EQ (out[0], (OutEvent { 1, 3, "cc 7 99" }));
    EXPECT_EQ (out[1], (OutEvent { 1, 9, "bend 1000" }));
    EXPECT_EQ (out[2], (OutEvent { 1, 11, "at 60 50 ch2" }));
    EXPECT_EQ (out[3].position, 400);
    EXPECT_EQ (h.processor.pitchWheelValue, 1000);
}

TEST_F (WalkFixture, VelocityZeroNoteOnIsARelease)
{
    h.run ({ { 0, H::on (60) } });
    EXPECT_EQ (texts (h.run ({ { 0, juce::MidiMessage (0x90, 60, 0) } })), Texts ({ "off 60" }));
}

TEST_F (WalkFixture, SnapChordsReplaceOrExtendTheKeyMap)
{
    auto map = [this] { return h.processor.getKeyStates(); };
    using F = keymap::PitchClassFlags;

    h.run ({ { 0, H::on (36, 70) }, { 1, H::on (40, 80) } });
    EXPECT_EQ (map(), (F { true, false, false, false, true, false, false, false, false, false, false, false }));
    EXPECT_EQ (h.processor.keySnapVelocity[4], 80);

    h.run ({ { 0, H::off (36) }, { 1, H::off (40) } });
    EXPECT_EQ (map()[4], true) << "releases leave the map alone";

    h.run ({ { 0, H::on (43) } });
    EXPECT_EQ (map(), (F { false, false, false, false, false, false, false, true, false, false, false, false }));

    h.run ({ { 0, H::off (43) } });
    h.processor.keyboardLatch = true;
    h.run ({ { 0, H::on (36) }, { 1, H::on (40) } });
    EXPECT_EQ (map(), (F { true, false, false, false, true, false, false, true, false, false, false, false }));
}

TEST_F (WalkFixture, KeysKeepTheirRoleWhenTheRangeMovesWhileHeld)
{
    h.run ({ { 0, H::on (60) }, { 1, H::on (40) } });
    h.processor.keySnapStart = 30; // 40 now lies inside, 60 still inside
    h.processor.keySnapEnd = 50;   // 60 now outside
    EXPECT_EQ (texts (h.run ({ { 0, H::off (60) }, { 1, H::off (40) } })), Texts ({ "off 60" }));
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
    EXPECT_EQ (h.processor.anchorKey, -1);
}

TEST_F (WalkFixture, AllNotesOffResetsTheWalkAndPassesThrough)
{
    h.run ({ { 0, H::on (60, 100, 2) } });

    for (int controller : { 120, 123 })
    {
        H fresh;
        fresh.processor.overlapNotes = false;
        fresh.playHead.stop();
        fresh.run();
        fresh.run ({ { 0, H::on (60, 100, 2) } });
        EXPECT_EQ (fresh.run ({ { 40, H::cc (controller, 0, 2) } }),
                   (std::vector<OutEvent> { { 2, 40, "off 60 ch2" }, { 2, 40, "cc " + std::to_string (controller) + " 0 ch2" } }));
        EXPECT_TRUE (fresh.processor.getPressedNotes().empty());
        EXPECT_TRUE (fresh.run ({ { 0, H::off (60, 2) } }).empty()) << "the reset forgot the key";
    }
}

TEST_F (WalkFixture, BypassStopsTheWalkAndPassesNotesThrough)
{
    h.run ({ { 0, H::on (60) } });

    juce::MidiBuffer midi;
    midi.addEvent (H::on (72), 5);
    juce::AudioBuffer<float> audio (2, 512);
    h.processor.processBlockBypassed (audio, midi);

    std::vector<std::string> out;

    for (const auto m : midi)
        out.push_back (describe (m.getMessage()));

    EXPECT_EQ (out, Texts ({ "off 60", "on 72" }));

    EXPECT_EQ (texts (h.run ({ { 0, H::off (72) }, { 1, H::off (60) } })), Texts ({ "off 72" }))
        << "the passed note still gets its note-off; the walk key released after bypass sends nothing";
}

TEST_F (WalkFixture, ReleaseResourcesEndsTheWalkOnTheNextBlock)
{
    h.run ({ { 0, H::on (60) } });
    h.processor.releaseResources();
    h.processor.prepareToPlay (48000, 512);
    EXPECT_EQ (texts (h.run()), Texts ({ "off 60", "cc 123 0" }));
}

struct HostileHostCase
{
    const char* name;
    double sampleRate;
    int blockSize;
};

class WalkHostileHost : public testing::TestWithParam<HostileHostCase>
{
};

TEST_P (WalkHostileHost, DefinedOutputAndNothingHanging)
{
    const auto c = GetParam();
    H h (c.sampleRate, c.blockSize);
    h.processor.autoWalkEnabled = true;
    h.processor.synthEnabled = true;
    h.processor.setPlayHead (nullptr);

    // Positions far beyond the block and before it, and a step on every block.
    for (int block = 0; block < 6; ++block)
    {
        const auto out = h.run ({ { 1 << 30, H::on (60 + block) }, { -5, H::cc (7, block) }, { 3, H::off (60 + block - 1) } });

        for (const auto& e : out)
        {
            EXPECT_GE (e.position, 0) << c.name;
            EXPECT_LE (e.position, juce::jmax (0, c.blockSize - 1)) << c.name;
        }
    }

    h.run ({ { 0, H::off (65) } });
    h.runBlocks (3);
    EXPECT_TRUE (h.ledger.sounding().empty()) << c.name;
    EXPECT_EQ (h.ledger.orphanNoteOffs(), 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Table, WalkHostileHost,
                          testing::Values (HostileHostCase { "no sample rate", 0.0, 512 },
                                           HostileHostCase { "one hertz", 1.0, 512 },
                                           HostileHostCase { "huge rate", 1.0e9, 512 },
                                           HostileHostCase { "empty blocks", 48000.0, 0 },
                                           HostileHostCase { "one-sample blocks", 48000.0, 1 },
                                           HostileHostCase { "huge blocks", 48000.0, 1 << 18 }),
                          [] (const auto& info) { return "case" + std::to_string (info.index); });

TEST (WalkHostileHost, TenThousandEventsInOneBlock)
{
    H h;
    h.playHead.stop();
    std::vector<H::In> flood;

    for (int i = 0; i < 10000; ++i)
        flood.push_back ({ i % 512, i % 2 == 0 ? H::on (48 + i % 40, 1 + i % 127, 1 + i % 16) : H::off (48 + (i - 1) % 40, 1 + (i - 1) % 16) });

    for (int i = 0; i < 16; ++i)
        flood.push_back ({ 511, H::cc (123, 0, i + 1) });

    const auto out = h.run (flood);
    EXPECT_FALSE (out.empty());
    h.runBlocks (2);
    EXPECT_TRUE (h.ledger.sounding().empty());
    EXPECT_EQ (h.processor.getPressedNotes().size(), 0);
}
