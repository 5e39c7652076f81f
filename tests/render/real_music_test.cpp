// Real piano music of many voices, played through the tool with its default settings: whatever
// the walk makes of it, the MIDI it sends must pair cleanly on every channel.
#include "MidiFileReader.h"
#include "RenderTool.h"

#include "support/NoteLedger.h"

#include <gtest/gtest.h>

#include <algorithm>

class RealMusic : public testing::TestWithParam<const char*>
{
};

TEST_P (RealMusic, EveryChannelPairsCleanly)
{
    const auto piece = juce::File (ZORBANEL_TEST_MUSIC).getChildFile (GetParam());
    ASSERT_TRUE (piece.existsAsFile()) << piece.getFullPathName() << " is missing: scripts/install-music.sh fetches it";

    ScratchFolder scratch;
    const auto run = runRenderTool ({ piece.getFullPathName(), "-o", scratch.path ("out.mid") });
    ASSERT_EQ (run.exitCode, 0) << run.output;

    // Read in file order, as a sequencer plays it: the framework's reader would put note-offs
    // before note-ons of the same tick and so invent faults.
    Song rendered;
    ASSERT_TRUE (midifilereader::read (scratch.file ("out.mid"), rendered).wasOk());

    NoteLedger ledger;
    int noteOns = 0;

    for (const auto& event : rendered.events)
    {
        ledger.add (event.message);
        noteOns += event.message.isNoteOn() ? 1 : 0;
    }

    EXPECT_GT (noteOns, 200) << "the piece was walked";
    EXPECT_EQ (ledger.problems(), "");
}

INSTANTIATE_TEST_SUITE_P (Pieces, RealMusic,
                          testing::Values ("bach-bwv846.mid", "mozart-k545-1.mid", "joplin-maple-leaf-rag.mid",
                                           "joplin-the-entertainer.mid"),
                          [] (const auto& testCase) {
                              auto name = std::string (testCase.param);
                              name = name.substr (0, name.find ('.'));
                              std::replace (name.begin(), name.end(), '-', '_');
                              return name;
                          });
