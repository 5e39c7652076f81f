/*
 * Runs a note-walking MIDI processor through ProcessorHarness and checks what it sends. A struck
 * key becomes the anchor, and later keys move a cursor over the enabled keys by their distance
 * from the anchor. Other tests cover legato note-offs that follow 96 samples late, two release
 * modes, the sustain pedal, transpose and the resets it starts, host all-notes-off messages,
 * bypass, odd sample rates and block sizes, and the held keys the editor reads. Each h.run plays
 * one block of (position, message) input and returns what went out, as block index, position and
 * text. Where notes must all be ended, h.ledger.problems() is expected to be empty.
 */
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <mutex>

using H = ProcessorHarness;
using Texts = std::vector<std::string>;

namespace
{
/** A harness with the given overlap and release mode and the transport stopped. */
struct WalkFixture : testing::Test
{
    // The constructor plays one empty block, so a test's first h.run is block 1 and its events are
    // reported as block 1.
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
    // With this scale, key 62 lies one key above anchor 60, so the cursor moves from 64 up one
    // enabled key to 65.
    EXPECT_EQ (texts (h.run ({ { 10, H::off (64) }, { 20, H::on (62) } })), Texts ({ "off 64", "on 65" }))
        << "release mode 1 stops the note of the released key, then 62 steps up one key from the cursor";
    // Key 59 lies one key below the anchor, so the cursor moves from 65 down to 64.
    EXPECT_EQ (texts (h.run ({ { 10, H::off (62) }, { 20, H::on (59) } })), Texts ({ "off 65", "on 64" }));
}

TEST_F (WalkFixture, HeldKeysStepRelativeToTheAnchorWhateverSounds)
{
    h.processor.releaseMode = 0;
    h.run ({ { 0, H::on (60) } });
    EXPECT_EQ (texts (h.run ({ { 5, H::on (64) } })), Texts ({ "off 60", "on 64" }));
    EXPECT_EQ (texts (h.run ({ { 5, H::on (62) } })), Texts ({ "off 64", "on 65" }));
    EXPECT_EQ (texts (h.run ({ { 5, H::on (59) } })), Texts ({ "off 65", "on 64" }));
    // A step key never replaces the anchor. stepOffset keeps the last key's distance from the
    // anchor, -1 for 59.
    EXPECT_EQ (h.processor.anchorKey, 60);
    EXPECT_EQ (h.processor.stepKey, 59);
    EXPECT_EQ (h.processor.stepOffset, -1);
}

TEST_F (WalkFixture, NoteOffComesFirstAtTheKeysPosition)
{
    h.run ({ { 0, H::on (60) } });
    // Both events are in block 2, at the key's own sample 77. Without overlap, the old note ends
    // before the new one starts.
    EXPECT_EQ (h.run ({ { 77, H::on (64) } }), (std::vector<OutEvent> { { 2, 77, "off 60" }, { 2, 77, "on 64" } }));
}

// This test keeps the harness's default overlap on, unlike WalkFixture.
TEST (WalkOverlap, LegatoNoteOffsFollowTwoMillisecondsLater)
{
    H h;
    h.playHead.stop();
    h.run();

    // Each note-off comes 96 samples after the next note-on, 2 ms at 48000 Hz. For example, 64
    // starts at 200 and 60 ends at 296.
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

    // Note 64 starts at 480, and 480 + 96 = 576 is past the 512-sample block, so the note-off of
    // 60 waits.
    EXPECT_EQ (h.run ({ { 480, H::on (64) } }), (std::vector<OutEvent> { { 2, 480, "on 64" } }));
    // The carried note-off lands at 576 - 512 = 64 in block 3. The block after that sends nothing,
    // so it was not sent twice.
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 3, 64, "off 60" } }));
    EXPECT_TRUE (h.run().empty());
}

// Quantised MIDI strikes several keys on one tick. When the walk comes back to a note whose
// legato note-off is still pending, that note-off goes out just before the new note-on: sent
// later, it would cut the note the walk believes sounding.
struct OverlapCase
{
    const char* name;
    bool overlap;
    std::vector<std::vector<H::In>> blocks; ///< after the anchor 60 was struck
    std::vector<OutEvent> expected;         ///< blocks counted from the anchor's block
};

class WalkOverlapPairing : public testing::TestWithParam<OverlapCase>
{
};

TEST_P (WalkOverlapPairing, EveryNotePairsCleanly)
{
    // The blocks are numbered from the harness's own empty block 0 and the anchor's block 1, so
    // the case's blocks start at 2.
    const auto& c = GetParam();
    H h;
    h.processor.overlapNotes = c.overlap;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });

    std::vector<OutEvent> out;

    for (const auto& block : c.blocks)
        for (const auto& e : h.run (block))
            out.push_back (e);

    EXPECT_EQ (out, c.expected) << c.name;
    // All three walk keys are released, and two more blocks let every carried note-off go out
    // before the ledger is checked.
    h.run ({ { 0, H::off (60) }, { 0, H::off (62) }, { 0, H::off (59) } });
    h.runBlocks (2);
    EXPECT_EQ (h.ledger.problems(), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P (
    Table, WalkOverlapPairing,
    testing::Values (
        OverlapCase { "up and back on one tick, inside the block", true,
                      { { { 100, H::on (62) }, { 100, H::on (59) } } },
                      { { 2, 100, "on 62" }, { 2, 100, "off 60" }, { 2, 100, "on 60" }, { 2, 196, "off 62" } } },
        OverlapCase { "up and back on one tick at the block's end", true,
                      { { { 480, H::on (62) }, { 480, H::on (59) } }, {} },
                      { { 2, 480, "on 62" }, { 2, 480, "off 60" }, { 2, 480, "on 60" }, { 3, 64, "off 62" } } },
        OverlapCase { "back before the carried note-off is due", true,
                      { { { 500, H::on (62) } }, { { 10, H::on (59) } } },
                      { { 2, 500, "on 62" }, { 3, 10, "off 60" }, { 3, 10, "on 60" }, { 3, 106, "off 62" } } },
        OverlapCase { "without overlap every note-off comes first", false,
                      { { { 100, H::on (62) }, { 100, H::on (59) } } },
                      { { 2, 100, "off 60" }, { 2, 100, "on 62" }, { 2, 100, "off 62" }, { 2, 100, "on 60" } } },
        OverlapCase { "a step exactly the overlap before the end carries its note-off to sample 0", true,
                      { { { 416, H::on (62) } }, {} },
                      { { 2, 416, "on 62" }, { 3, 0, "off 60" } } },
        OverlapCase { "one sample earlier it stays in the block", true,
                      { { { 415, H::on (62) } }, {} },
                      { { 2, 415, "on 62" }, { 2, 511, "off 60" } } }),
    [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST_F (WalkFixture, ReleasingAPitchHeldOnTwoChannelsLeavesNoPhantomAnchor)
{
    // The second 60, on channel 2, is itself a step and walks up to 62. Then 64 walks two keys up
    // to 65.
    h.run ({ { 0, H::on (60, 100, 1) }, { 1, H::on (60, 100, 2) }, { 2, H::on (64) } });
    h.run ({ { 0, H::off (60, 1) }, { 1, H::off (60, 2) } });
    EXPECT_EQ (h.processor.anchorKey, 64) << "the only key still held";

    // The walk stands on 65. From the anchor 64, key 62 lies one enabled key below: down to 64
    // (a phantom anchor 60 would put 62 above it and walk up to 67).
    EXPECT_EQ (texts (h.run ({ { 0, H::on (62) } })), Texts ({ "off 65", "on 64" }));
}

TEST_F (WalkFixture, AnchorStruckAgainUnderThePedalStaysHeldWhenThePedalRises)
{
    h.processor.pedalHoldsAnchor = true;
    // Controller 64 is the sustain pedal, pressed at 127.
    h.run ({ { 0, H::on (60) }, { 1, H::cc (64, 127) } });
    h.run ({ { 0, H::off (60) } });                                     // deferred by the pedal
    // Under the pedal the anchor is still held, so striking its key again steps like any other
    // key.
    EXPECT_EQ (texts (h.run ({ { 0, H::on (60) } })), Texts ({ "off 60", "on 62" })); // a step, as ever
    EXPECT_EQ (texts (h.run ({ { 0, H::cc (64, 0) } })), Texts ({ "cc 64 0" })) << "the key is down: the walk goes on";
    EXPECT_EQ (h.processor.anchorKey, 60);
    // Releasing the key with the pedal up ends the walk, so the note that sounds, 62, is stopped.
    EXPECT_EQ (texts (h.run ({ { 0, H::off (60) } })), Texts ({ "off 62" }));
    EXPECT_EQ (h.processor.anchorKey, -1);
}

TEST_F (WalkFixture, SpecialSteps)
{
    struct Case
    {
        const char* name;
        int key;
        Texts expected;
    };

    // The step comes in on channel 2, and the new note goes out on the channel of the key that
    // played it.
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
    h.processor.keySnapRange = KeyRange { 48, 127 };
    h.run ({ { 0, H::on (127) } });
    EXPECT_EQ (texts (h.run ({ { 0, H::on (127, 90, 1) } })), Texts ({ "off 127", "on 127" }))
        << "cursor 127 stepped up stays on the last valid note";
    // The cursor goes on counting past the top, two steps beyond 127, while the output stays on
    // 127.
    EXPECT_EQ (h.processor.cursor, 129);
}

TEST_F (WalkFixture, ReleaseModeOneStopsWithTheKeyThatPlayed)
{
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 0, H::on (64) } });
    // In release mode 1, releasing the step key stops the note it played even while the anchor is
    // still held.
    EXPECT_EQ (texts (h.run ({ { 0, H::off (64) } })), Texts ({ "off 64" })) << "60 is still held";

    H other;
    other.processor.overlapNotes = false;
    other.playHead.stop();
    other.run();
    other.run ({ { 0, H::on (60) } });
    other.run ({ { 0, H::on (64) } });
    // Releasing the anchor sends nothing: 64 still sounds and becomes the anchor.
    EXPECT_TRUE (other.run ({ { 0, H::off (60) } }).empty()) << "releasing the anchor first sends nothing";
    EXPECT_EQ (other.processor.anchorKey, 64);
}

TEST_F (WalkFixture, ReleaseModeZeroStopsWithTheLastKey)
{
    h.processor.releaseMode = 0;
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 0, H::on (64) } });
    // In release mode 0, releasing 64 sends nothing while 60 is still held. The note ends with the
    // last key, at that key's position.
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

    // At the pedal's release, the deferred anchor note-off goes out on the same sample, just
    // before the pedal message.
    EXPECT_EQ (h.run ({ { 50, H::cc (64, 0) } }), (std::vector<OutEvent> { { 3, 50, "off 60" }, { 3, 50, "cc 64 0" } }));
    EXPECT_EQ (h.processor.anchorKey, -1);
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
}

TEST_F (WalkFixture, PedalReleaseWithOtherKeysHeldMovesTheAnchorToTheNewest)
{
    h.processor.pedalHoldsAnchor = true;
    h.run ({ { 0, H::on (60) }, { 1, H::cc (64, 100) }, { 2, H::on (64) }, { 3, H::on (67) } });
    h.run ({ { 0, H::off (60) } });
    // The pedal value 10 acts as lifting it here. With 64 and 67 still held, nothing is stopped
    // and the anchor moves to the newest key, 67.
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
    // Releasing 64 stops its note, so lifting the pedal then ends the walk with only the pedal
    // message to send.
    const auto out = texts (h.run ({ { 0, H::off (64) }, { 10, H::cc (64, 0) } }));
    EXPECT_EQ (out, Texts ({ "off 64", "cc 64 0" }));
    EXPECT_EQ (h.processor.soundingNote, -1);
}

TEST_F (WalkFixture, TransposeShiftsWalkKeysBeforeTheWalk)
{
    // The run after setTranspose is the block in which the transpose change resets, so the next
    // struck key is not cut by it.
    h.processor.setTranspose (2);
    h.run();
    EXPECT_EQ (texts (h.run ({ { 0, H::on (60) } })), Texts ({ "on 62" }));
    EXPECT_EQ (h.processor.anchorKey, 60);
    // The anchor keeps the key as played, and anchorPitch holds it transposed: 60 + 2 = 62.
    EXPECT_EQ (h.processor.anchorPitch, 62);
}

TEST_F (WalkFixture, TransposeChangeResetsAtTheStartOfTheNextBlock)
{
    h.run ({ { 0, H::on (60, 100, 3) } });
    h.processor.setTranspose (-5);
    // The reset stops the note that sounded, 60 untransposed, and sends all-notes-off on channel
    // 3, the channel last used.
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 2, 0, "off 60 ch3" }, { 2, 0, "cc 123 0 ch3" } }));
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
    EXPECT_EQ (h.processor.anchorKey, -1);
}

TEST (WalkReset, RestoredTransposeResetsTheFirstBlock)
{
    H h;
    h.processor.setTranspose (3);
    // A transpose set before the first block still resets that block; with no note played,
    // all-notes-off goes out alone on channel 1.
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
    // The second block with the transport still playing sends nothing.
    EXPECT_TRUE (h.run().empty()) << "only the start of play resets";
}

// As with the host's all-notes-off, nothing of the walk follows the reset's all-notes-off: the
// carried legato note-off goes out first, with the sounding note's.
TEST (WalkReset, EndsCarriedNoteOffsBeforeItsAllNotesOff)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 500, H::on (64) } }); // note-off for 60 carried
    h.playHead.play (0.0, 120.0);
    // The carried off 60 and the sounding note's off 64 both go out at sample 0 of block 3, ahead
    // of all-notes-off.
    EXPECT_EQ (h.run(), (std::vector<OutEvent> { { 3, 0, "off 60" }, { 3, 0, "off 64" }, { 3, 0, "cc 123 0" } }));
    EXPECT_TRUE (h.runBlocks (2).empty());
    EXPECT_EQ (h.ledger.problems(), "");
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
    // Controller 20 is learnt for transpose, and the test values map onto -24 to +24, with 64
    // giving 0.
    h.processor.transposeMidiCC = 20;
    h.run ({ { 0, H::cc (20, GetParam().value) } });
    EXPECT_EQ (h.processor.getTranspose(), GetParam().transpose);
}

INSTANTIATE_TEST_SUITE_P (Table, LearntTranspose,
                          testing::Values (LearntCase { 0, -24 }, LearntCase { 64, 0 }, LearntCase { 127, 24 },
                                           LearntCase { 100, 13 }, LearntCase { 1, -24 }),
                          [] (const auto& testCase) { return "value" + std::to_string (testCase.param.value); });

TEST_F (WalkFixture, OtherMessagesPassThroughAtTheirPositions)
{
    // Note 30 falls among the snap keys here, so its on and off change the key map and are not
    // sent.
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
    // Only the position of the program change is checked.
    EXPECT_EQ (out[3].position, 400);
    EXPECT_EQ (h.processor.pitchWheelValue, 1000);
}

TEST_F (WalkFixture, VelocityZeroNoteOnIsARelease)
{
    h.run ({ { 0, H::on (60) } });
    // Status 0x90 with velocity 0 is a note-on on channel 1 that the processor handles as a
    // release.
    EXPECT_EQ (texts (h.run ({ { 0, juce::MidiMessage (0x90, 60, 0) } })), Texts ({ "off 60" }));
}

TEST_F (WalkFixture, SnapChordsReplaceOrExtendTheKeyMap)
{
    auto map = [this] { return h.processor.getKeyStates(); };
    using F = keymap::PitchClassFlags;

    // Keys struck together form a chord: 36 and 40 are pitch classes 0 and 4. Each class keeps the
    // velocity that struck it.
    h.run ({ { 0, H::on (36, 70) }, { 1, H::on (40, 80) } });
    EXPECT_EQ (map(), (F { true, false, false, false, true, false, false, false, false, false, false, false }));
    EXPECT_EQ (h.processor.keySnapVelocity[4], 80);

    h.run ({ { 0, H::off (36) }, { 1, H::off (40) } });
    EXPECT_EQ (map()[4], true) << "releases leave the map alone";

    // A new chord after all keys were released replaces the map, leaving only class 7 from key 43.
    h.run ({ { 0, H::on (43) } });
    EXPECT_EQ (map(), (F { false, false, false, false, false, false, false, true, false, false, false, false }));

    h.run ({ { 0, H::off (43) } });
    h.processor.keyboardLatch = true;
    // With keyboardLatch on, the chord is added to the map, so classes 0, 4 and 7 are all enabled.
    h.run ({ { 0, H::on (36) }, { 1, H::on (40) } });
    EXPECT_EQ (map(), (F { true, false, false, false, true, false, false, true, false, false, false, false }));
}

TEST_F (WalkFixture, KeysKeepTheirRoleWhenTheRangeMovesWhileHeld)
{
    h.run ({ { 0, H::on (60) }, { 1, H::on (40) } });
    h.processor.keySnapRange = KeyRange { 30, 50 }; // 40 now lies inside, 60 outside
    // Keys keep the role they had when struck: 60 still ends as a walk note, and 40 as a snap key
    // sends nothing.
    EXPECT_EQ (texts (h.run ({ { 0, H::off (60) }, { 1, H::off (40) } })), Texts ({ "off 60" }));
    EXPECT_TRUE (h.processor.getPressedNotes().empty());
    EXPECT_EQ (h.processor.anchorKey, -1);
}

//==============================================================================
// Hosts send all-notes-off (123) and all-sound-off (120) on transport start and stop, on
// locate and from panic buttons. The message passes and ends the channel's notes downstream;
// the player still holds the keys, so the walk goes on.
struct HostPanicCase
{
    const char* name;
    int controller, channel;
    std::vector<H::In> after; ///< played in the block after the message
    Texts expected;           ///< what that block sends
};

class HostPanic : public testing::TestWithParam<HostPanicCase>
{
};

TEST_P (HostPanic, KeepsTheHeldKeysAndWalksOn)
{
    const auto& c = GetParam();
    H h;
    h.processor.overlapNotes = false;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60, 100, 2) } });

    // Only the message itself comes out, at its own position, with a channel suffix when it is not
    // channel 1.
    EXPECT_EQ (h.run ({ { 40, H::cc (c.controller, 0, c.channel) } }),
               (std::vector<OutEvent> { { 2, 40, "cc " + std::to_string (c.controller) + " 0" + (c.channel > 1 ? " ch" + std::to_string (c.channel) : "") } }))
        << c.name << ": the message passes and nothing else is sent";
    EXPECT_EQ (h.processor.anchorKey, 60) << c.name;
    EXPECT_EQ (h.processor.getPressedNotes().size(), 1) << c.name;

    EXPECT_EQ (texts (h.run (c.after)), c.expected) << c.name;
    h.run ({ { 0, H::off (60, 2) }, { 1, H::off (64, 2) } });
    EXPECT_EQ (h.ledger.problems(), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P (Table, HostPanic,
                          testing::Values (HostPanicCase { "on the sounding channel the step needs no note-off", 123, 2,
                                                           { { 0, H::on (64, 100, 2) } }, { "on 64 ch2" } },
                                           HostPanicCase { "all-sound-off alike", 120, 2,
                                                           { { 0, H::on (64, 100, 2) } }, { "on 64 ch2" } },
                                           HostPanicCase { "the anchor's release has nothing to end", 123, 2,
                                                           { { 0, H::off (60, 2) } }, {} },
                                           HostPanicCase { "another channel changes nothing of the walk", 123, 5,
                                                           { { 0, H::on (64, 100, 2) } }, { "off 60 ch2", "on 64 ch2" } }),
                          [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (HostPanic, DropsTheLegatoNoteOffsItEnded)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    // 480 + 96 = 576, which is 64 into the next block.
    h.run ({ { 480, H::on (64) } }); // the note-off of 60 is due at 64 of the next block
    // All-notes-off at 10 comes before the carried note-off at 64, so that note-off is dropped and
    // only the message passes.
    EXPECT_EQ (texts (h.run ({ { 10, H::cc (123, 0) } })), Texts ({ "cc 123 0" }));
    EXPECT_EQ (h.ledger.problems(), "");
}

TEST (HostPanic, AHeldAutoWalkGoesOnAtTheNextTick)
{
    H h;
    h.processor.autoWalkEnabled = true;
    h.processor.overlapNotes = false;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    h.run ({ { 0, H::cc (123, 0) } });

    // 8ths at 120 bpm free running: a tick every 12 000 samples. The first strikes the note
    // again without a note-off, which would have no note to end; the next repeats it as usual.
    const auto ticks = texts (h.runBlocks (50));
    // At 48000 Hz, 50 blocks of 512 samples are 25600 samples, so two ticks of 12000 fall inside.
    EXPECT_EQ (ticks, Texts ({ "on 60", "off 60", "on 60" }));
    EXPECT_EQ (h.processor.autoWalkState, PluginProcessor::AutoWalkState::Repeat);
    h.run ({ { 0, H::off (60) } });
    EXPECT_EQ (h.ledger.problems(), "");
}

TEST_F (WalkFixture, BypassStopsTheWalkAndPassesNotesThrough)
{
    h.run ({ { 0, H::on (60) } });
    // Bypass stops the walk's note and passes key 72 through unchanged.
    EXPECT_EQ (texts (h.runBypassed ({ { 5, H::on (72) } })), Texts ({ "off 60", "on 72" }));

    EXPECT_EQ (texts (h.run ({ { 0, H::off (72) }, { 1, H::off (60) } })), Texts ({ "off 72" }))
        << "the passed note still gets its note-off; the walk key released after bypass sends nothing";
}

TEST_F (WalkFixture, ReleaseResourcesEndsTheWalkOnTheNextBlock)
{
    h.run ({ { 0, H::on (60) } });
    h.processor.releaseResources();
    h.processor.prepareToPlay (48000, 512);
    // The block after prepareToPlay stops the walk note and sends all-notes-off.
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
    // With no play head, the auto walk has no host tempo or transport to follow.
    h.processor.setPlayHead (nullptr);

    // Positions far beyond the block and before it, and a step on every block.
    for (int block = 0; block < 6; ++block)
    {
        // Each block has a note-on at 2^30 and a controller at -5. The note-off releases the key
        // struck in the block before.
        const auto out = h.run ({ { 1 << 30, H::on (60 + block) }, { -5, H::cc (7, block) }, { 3, H::off (60 + block - 1) } });

        for (const auto& e : out)
        {
            EXPECT_GE (e.position, 0) << c.name;
            // jmax keeps the upper bound at 0 when a block has no samples.
            EXPECT_LE (e.position, juce::jmax (0, c.blockSize - 1)) << c.name;
        }
    }

    h.run ({ { 0, H::off (65) } });
    h.runBlocks (3);
    EXPECT_EQ (h.ledger.problems(), "") << c.name;
}

INSTANTIATE_TEST_SUITE_P (Table, WalkHostileHost,
                          testing::Values (HostileHostCase { "no sample rate", 0.0, 512 },
                                           HostileHostCase { "one hertz", 1.0, 512 },
                                           HostileHostCase { "huge rate", 1.0e9, 512 },
                                           HostileHostCase { "empty blocks", 48000.0, 0 },
                                           HostileHostCase { "one-sample blocks", 48000.0, 1 },
                                           HostileHostCase { "huge blocks", 48000.0, 1 << 18 }),
                          [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (WalkHostileHost, TenThousandEventsInOneBlock)
{
    H h;
    h.playHead.stop();
    std::vector<H::In> flood;

    // Even events strike 48 + i % 40 on channel 1 + i % 16; each odd event releases the note and
    // channel struck just before it.
    for (int i = 0; i < 10000; ++i)
        flood.push_back ({ i % 512, i % 2 == 0 ? H::on (48 + i % 40, 1 + i % 127, 1 + i % 16) : H::off (48 + (i - 1) % 40, 1 + (i - 1) % 16) });

    // At the block's last sample, all-notes-off goes to each of the 16 channels.
    for (int i = 0; i < 16; ++i)
        flood.push_back ({ 511, H::cc (123, 0, i + 1) });

    const auto out = h.run (flood);
    EXPECT_FALSE (out.empty());
    h.runBlocks (2);
    EXPECT_EQ (h.ledger.problems(), "");
    // After the releases and all-notes-off, no key is still held.
    EXPECT_EQ (h.processor.getPressedNotes().size(), 0);
}

// Handed over without a lock: the editor sees the latest block that changed the keys, whether it
// looked after every block or skipped some, and the same again while nothing changes.
TEST (HeldKeys, TheEditorSeesTheLatestBlockThatChangedThem)
{
    H h;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    EXPECT_TRUE (h.processor.getPressedNotes().contains (60));

    h.run ({ { 0, H::on (62) } });
    h.run ({ { 0, H::off (60) } });
    h.run ({ { 0, H::on (36) } });
    // Three more blocks changed the keys before this empty one, and the editor reads only after
    // it.
    h.run();

    const auto shown = h.processor.getPressedNotes();
    EXPECT_FALSE (shown.contains (60));
    EXPECT_TRUE (shown.contains (62));
    EXPECT_TRUE (shown.contains (36)) << "snap keys show as themselves";
    // Reading again with no change between returns the same set.
    EXPECT_EQ (h.processor.getPressedNotes(), shown);
}
