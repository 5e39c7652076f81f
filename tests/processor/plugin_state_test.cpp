/*
 * Tests how the plugin processor saves and restores its state. A state is a binary envelope
 * holding a magic number, a byte count, single-line UTF-8 XML text and a terminating zero byte,
 * and it is read back through setStateInformation. Helpers at the top wrap and unwrap envelopes so
 * tests can feed hand-written XML, raw bytes or fixture files saved earlier. The cases cover the
 * default document, exact round trips and per-attribute parsing rules. They also cover legacy
 * attributes overriding the parameter tree, the old twenty-byte form, malformed blocks that must
 * change nothing, and held keys walking on across a restore.
 */
#include "processor/GlobalSettings.h"
#include "support/ParameterRecorder.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using H = ProcessorHarness;

namespace
{
// Returns the saved state as raw bytes; tests compare these bytes directly to prove a round trip
// is exact or that a restore changed nothing.
juce::MemoryBlock stateOf (PluginProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

// Skips the 8-byte header (magic number and count) and drops the trailing zero byte, hence size
// minus 9: a 100-byte block decodes its 91 bytes from offset 8. The block must be at least 9 bytes
// long.
juce::String xmlTextOf (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()) + 8, (int) block.getSize() - 9);
}

void restore (PluginProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// Wraps XML text the way the processor's own writer does; xmlText must be a well-formed document,
// because the parsed result is dereferenced directly.
juce::MemoryBlock envelope (const juce::String& xmlText)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (*juce::XmlDocument::parse (xmlText), block);
    return block;
}

/** An envelope around any bytes, also ones that are not a document or not even UTF-8. */
juce::MemoryBlock envelopeOfText (const std::string& utf8)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    // Written little-endian, the order FreshInstanceWritesTheDefaultDocument reads the magic
    // number back in.
    out.writeInt (0x21324356);
    out.writeInt ((int) utf8.size() + 1);
    out.write (utf8.data(), utf8.size());
    out.writeByte (0);
    // Flushes so the external block holds exactly the bytes written before it is returned.
    out.flush();
    return block;
}

juce::MemoryBlock fixture (const char* name)
{
    juce::MemoryBlock block;
    // A missing or unreadable fixture leaves the block empty, which EveryFieldLoads stops on with
    // its size check.
    juce::File (ZORBANEL_PROCESSOR_FIXTURES).getChildFile (name).loadFileAsData (block);
    return block;
}

int param (PluginProcessor& p, const char* id)
{
    // The id must name an AudioParameterInt, because the result of the cast is used without a
    // check.
    return dynamic_cast<juce::AudioParameterInt*> (p.parameters.getParameter (id))->get();
}
} // namespace

TEST (PluginState, FreshInstanceWritesTheDefaultDocument)
{
    PluginProcessor p;
    const auto block = stateOf (p);

    ASSERT_GT (block.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (block.getData()), 0x21324356u);
    // The count at offset 4 is the text length without the terminator: a 300-byte block carries
    // 291 bytes of text.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (static_cast<const char*> (block.getData()) + 4), block.getSize() - 9);
    EXPECT_EQ (static_cast<const char*> (block.getData())[block.getSize() - 1], 0);

    // Without an explicit synth switch the document has no synthEnabled attribute. The six PARAM
    // entries hold the host parameters at their defaults, for example autoWalkSpeed 3 and
    // autoWalkUnit 0.
    EXPECT_EQ (xmlTextOf (block),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <ZorbanelState keyStates=\"101011010101\" "
               "keySnapVelocity=\"64,64,64,64,64,64,64,64,64,64,64,64\" keySnapStart=\"48\" keySnapEnd=\"95\" "
               "releaseMode=\"1\" overlapNotes=\"1\" pedalHoldsAnchor=\"0\" autoWalkEnabled=\"0\" modWheelToVel=\"0\" "
               "transposeMidiCC=\"-1\" version=\"8\"><Parameters><PARAM id=\"autoWalkEnabled\" value=\"0.0\"/>"
               "<PARAM id=\"autoWalkSpeed\" value=\"3.0\"/><PARAM id=\"autoWalkUnit\" value=\"0.0\"/>"
               "<PARAM id=\"leadMode\" value=\"0.0\"/><PARAM id=\"modWheelToVel\" value=\"0.0\"/>"
               "<PARAM id=\"transpose\" value=\"0.0\"/></Parameters></ZorbanelState>");
}

TEST (PluginState, WriteThenReadReproducesEveryField)
{
    PluginProcessor a;
    a.keyStates[0] = false; // both ends of the map and of the velocities differ from the default
    a.keyStates[1] = true;
    a.keyStates[11] = false;
    a.keySnapVelocity[5] = 17;
    a.keySnapVelocity[11] = 3;
    a.keySnapRange = KeyRange { 36, 84 };
    a.releaseMode = 0;
    a.overlapNotes = false;
    // synthEnabled is saved only when synthEnabledExplicit is set, so both are changed to exercise
    // that path.
    a.synthEnabled = false;
    a.synthEnabledExplicit = true;
    a.pedalHoldsAnchor = true;
    a.autoWalkEnabled = true;
    a.modWheelToVel = true;
    a.transposeMidiCC = 74;
    a.setTranspose (-7);
    *a.autoWalkSpeedParam = 5;
    *a.autoWalkUnitParam = 2;

    PluginProcessor b;
    // A fresh instance, so every checked value must come from the bytes and not from leftovers.
    restore (b, stateOf (a));

    EXPECT_EQ (b.getKeyStates(), a.getKeyStates());
    EXPECT_EQ (b.keySnapVelocity[5], 17);
    EXPECT_EQ (b.keySnapVelocity[11], 3);
    EXPECT_EQ (b.keySnapRange.load().start, 36);
    EXPECT_EQ (b.keySnapRange.load().end, 84);
    EXPECT_EQ (b.releaseMode, 0);
    EXPECT_FALSE (b.overlapNotes);
    EXPECT_FALSE (b.synthEnabled);
    EXPECT_TRUE (b.synthEnabledExplicit);
    EXPECT_TRUE (b.pedalHoldsAnchor);
    EXPECT_TRUE (b.autoWalkEnabled);
    EXPECT_TRUE (b.modWheelToVel);
    EXPECT_EQ (b.transposeMidiCC, 74);
    EXPECT_EQ (b.getTranspose(), -7);
    EXPECT_EQ (param (b, "autoWalkSpeed"), 5);
    EXPECT_EQ (param (b, "autoWalkUnit"), 2);

    // Byte equality also shows that the reader keeps nothing the writer would drop or reorder.
    EXPECT_EQ (stateOf (b), stateOf (a)) << "reading and writing again gives the same bytes";
}

TEST (PluginState, MissingSynthSwitchFollowsTheSettingsFile)
{
    PluginProcessor p;
    // Set off so that, when the settings file says on, a restore that leaves the field alone fails
    // the check below.
    p.synthEnabled = false;
    restore (p, envelope ("<ZorbanelState keyStates=\"111111111111\"/>"));
    // A state without the attribute counts as not explicit, so the next save leaves the attribute
    // out again, as the last check confirms.
    EXPECT_FALSE (p.synthEnabledExplicit);
    EXPECT_EQ (p.synthEnabled.load(), p.settings.getSynthEnabled());
    EXPECT_FALSE (xmlTextOf (stateOf (p)).contains ("synthEnabled"));
}

// One row of the parsing table: its attributes are pasted into an otherwise empty ZorbanelState
// element, and check inspects the restored processor.
struct ParseCase
{
    // A readable label only; the generated test names come from the row index.
    const char* name;
    const char* attributes;
    std::function<void (PluginProcessor&)> check;
};

class PluginStateParsing : public testing::TestWithParam<ParseCase>
{
};

TEST_P (PluginStateParsing, AppliesTheRule)
{
    PluginProcessor p;
    // Every attribute missing from the row keeps its default, so each check sees only the rule
    // under test.
    restore (p, envelope (juce::String ("<ZorbanelState ") + GetParam().attributes + "/>"));
    GetParam().check (p);
}

// The legacy autoWalkRate rows show the rate clamped to 0..9 and then split into autoWalkSpeed and
// autoWalkUnit. Rate 4 gives speed 2 and unit 2, while 12 reads as 9 and gives speed 5 and unit 0.
// Integers past the int range saturate to its limits.
INSTANTIATE_TEST_SUITE_P (
    Table, PluginStateParsing,
    testing::Values (
        ParseCase { "11 characters leave the map", "keyStates=\"11111111111\"",
                    [] (auto& p) { EXPECT_EQ (p.getKeyStates(), keymap::cMajor); } },
        ParseCase { "13 characters leave the map", "keyStates=\"1111111111111\"",
                    [] (auto& p) { EXPECT_EQ (p.getKeyStates(), keymap::cMajor); } },
        ParseCase { "other characters are disabled", "keyStates=\"1x1Y11111111\"",
                    [] (auto& p) { EXPECT_FALSE (p.keyStates[1]); EXPECT_FALSE (p.keyStates[3]); EXPECT_TRUE (p.keyStates[2]); } },
        ParseCase { "velocities clamp, the rest stay", "keySnapVelocity=\"200,-5\"",
                    [] (auto& p) {
                        // 200 clamps to 127 and -5 to 0; the ten entries not given keep their
                        // default of 64.
                        EXPECT_EQ (p.keySnapVelocity[0], 127);
                        EXPECT_EQ (p.keySnapVelocity[1], 0);
                        EXPECT_EQ (p.keySnapVelocity[2], 64);
                        EXPECT_EQ (p.keySnapVelocity[11], 64);
                    } },
        ParseCase { "velocity text with blanks and junk", "keySnapVelocity=\" 12,abc,,7x\"",
                    [] (auto& p) {
                        // Leading blanks are skipped, so " 12" reads as 12. "abc" and the empty
                        // entry read as 0, and "7x" reads as 7 from its leading digits.
                        EXPECT_EQ (p.keySnapVelocity[0], 12);
                        EXPECT_EQ (p.keySnapVelocity[1], 0);
                        EXPECT_EQ (p.keySnapVelocity[2], 0);
                        EXPECT_EQ (p.keySnapVelocity[3], 7);
                    } },
        ParseCase { "missing integers take defaults", "releaseMode=\"0\"",
                    [] (auto& p) { EXPECT_EQ (p.keySnapRange.load().start, 48); EXPECT_EQ (p.keySnapRange.load().end, 95); EXPECT_EQ (p.transposeMidiCC, -1); } },
        ParseCase { "no range check on the range", "keySnapStart=\"-40\" keySnapEnd=\"400\"",
                    [] (auto& p) { EXPECT_EQ (p.keySnapRange.load().start, -40); EXPECT_EQ (p.keySnapRange.load().end, 400); } },
        ParseCase { "huge integers saturate", "keySnapStart=\"99999999999999999999\" transposeMidiCC=\"-99999999999999999999\"",
                    [] (auto& p) { EXPECT_EQ (p.keySnapRange.load().start, 2147483647); EXPECT_EQ (p.transposeMidiCC, -2147483647 - 1); } },
        ParseCase { "non-numeric integers read as 0", "keySnapEnd=\"abc\" releaseMode=\"\"",
                    [] (auto& p) { EXPECT_EQ (p.keySnapRange.load().end, 0); EXPECT_EQ (p.releaseMode, 0); } },
        ParseCase { "switches read the first character", "overlapNotes=\"no\" pedalHoldsAnchor=\" yes\" autoWalkEnabled=\"T\" modWheelToVel=\"0\"",
                    [] (auto& p) { EXPECT_FALSE (p.overlapNotes); EXPECT_TRUE (p.pedalHoldsAnchor); EXPECT_TRUE (p.autoWalkEnabled); EXPECT_FALSE (p.modWheelToVel); } },
        ParseCase { "rate 4 is a quarter triplet", "autoWalkRate=\"4\"",
                    [] (auto& p) { EXPECT_EQ (param (p, "autoWalkSpeed"), 2); EXPECT_EQ (param (p, "autoWalkUnit"), 2); } },
        ParseCase { "rate 12 acts as 9", "autoWalkRate=\"12\"",
                    [] (auto& p) { EXPECT_EQ (param (p, "autoWalkSpeed"), 5); EXPECT_EQ (param (p, "autoWalkUnit"), 0); } },
        ParseCase { "rate -3 acts as 0", "autoWalkRate=\"-3\"",
                    [] (auto& p) { EXPECT_EQ (param (p, "autoWalkSpeed"), 0); EXPECT_EQ (param (p, "autoWalkUnit"), 0); } }),
    [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

// The switches are host parameters too, but their attributes are what every earlier state
// holds and what older versions read: where a state holds both, the attributes win.
TEST (PluginState, SwitchAttributesWinOverTheParameterTree)
{
    PluginProcessor p;
    // The attributes say off while the tree says on for autoWalkEnabled and modWheelToVel; the
    // restored switches follow the attributes.
    restore (p, envelope ("<ZorbanelState releaseMode=\"1\" autoWalkEnabled=\"0\" modWheelToVel=\"0\"><Parameters>"
                          "<PARAM id=\"autoWalkEnabled\" value=\"1\"/><PARAM id=\"leadMode\" value=\"1\"/>"
                          "<PARAM id=\"modWheelToVel\" value=\"1\"/></Parameters></ZorbanelState>"));
    EXPECT_FALSE (p.autoWalkEnabled);
    EXPECT_EQ (p.releaseMode, 1);
    EXPECT_FALSE (p.modWheelToVel);
}

// A tree that lacks the switches (every state saved before they were parameters) must not
// reset them to their defaults; a parameter missing from the tree reads as its default.
TEST (PluginState, APartialParameterTreeKeepsTheSwitches)
{
    PluginProcessor p;
    // Set away from zero, so the check below shows that transpose, absent from the tree, goes back
    // to its default.
    p.setTranspose (5);
    restore (p, envelope ("<ZorbanelState autoWalkEnabled=\"1\" releaseMode=\"0\"><Parameters>"
                          "<PARAM id=\"autoWalkSpeed\" value=\"1\"/></Parameters></ZorbanelState>"));
    EXPECT_EQ (p.getTranspose(), 0);
    EXPECT_TRUE (p.autoWalkEnabled);

    // Saving and restoring again must keep the switch values the attributes set, and must write
    // identical bytes.
    const auto saved = stateOf (p);
    PluginProcessor q;
    restore (q, saved);
    EXPECT_EQ (q.getTranspose(), 0);
    EXPECT_EQ (param (q, "autoWalkSpeed"), 1);
    EXPECT_TRUE (q.autoWalkEnabled);
    EXPECT_EQ (q.releaseMode, 0);
    EXPECT_EQ (stateOf (q), saved);
}

// A block or a host between the tree's replacement and the attributes would see the switches at
// their defaults: a running auto walk would stop for that block and the host see off, then on.
TEST (PluginState, RestoringAStateFromBeforeTheSwitchParametersNeverPassesThroughTheirDefaults)
{
    PluginProcessor p;
    // Each switch starts at the value the state restores, so any notification other than 1 means
    // it passed through its default on the way.
    p.autoWalkEnabled = true;
    p.releaseMode = 0;
    p.modWheelToVel = true;

    // Each recorder collects the values its parameter reports while the state is read.
    std::array<ParameterRecorder, 3> recorders;
    const std::array<ParameterSwitch*, 3> switches { &p.autoWalkEnabled, &p.leadMode, &p.modWheelToVel };

    for (size_t i = 0; i < switches.size(); ++i)
        switches[i]->getParameter()->addListener (&recorders[i]);

    restore (p, envelope ("<ZorbanelState autoWalkEnabled=\"1\" releaseMode=\"0\" modWheelToVel=\"1\"><Parameters>"
                          "<PARAM id=\"autoWalkSpeed\" value=\"1\"/></Parameters></ZorbanelState>"));

    for (size_t i = 0; i < switches.size(); ++i)
    {
        // Removed before checking, so the record holds only what the restore reported.
        switches[i]->getParameter()->removeListener (&recorders[i]);

        // Every reported value must be 1; an empty record also passes, since nothing changed.
        for (const auto value : recorders[i].seen)
            EXPECT_EQ (value, 1.0f) << switches[i]->getParameter()->paramID;

        EXPECT_TRUE (switches[i]->load()) << switches[i]->getParameter()->paramID;
    }
}

TEST (PluginState, LegacyRateWinsOverTheParameterTree)
{
    PluginProcessor p;
    // The tree asks for speed 1 and unit 1, but rate 6 decides both: speed 3 and unit 2.
    restore (p, envelope ("<ZorbanelState autoWalkRate=\"6\"><Parameters><PARAM id=\"autoWalkSpeed\" value=\"1\"/>"
                          "<PARAM id=\"autoWalkUnit\" value=\"1\"/></Parameters></ZorbanelState>"));
    EXPECT_EQ (param (p, "autoWalkSpeed"), 3);
    EXPECT_EQ (param (p, "autoWalkUnit"), 2);
}

TEST (PluginState, LegacyTwentyByteBlock)
{
    PluginProcessor p;
    p.releaseMode = 0;
    p.overlapNotes = false;

    // The older binary form: twelve key bytes, then the range start and end as little-endian
    // 32-bit ints at offsets 12 and 16.
    juce::uint8 block[20] {};
    std::fill (block, block + 12, 1);
    block[12] = 36; // little-endian 36, then 84
    block[16] = 84;
    // A block of exactly twenty bytes is read in this form; the 19-byte block in
    // HostileDataChangesNothing changes nothing.
    p.setStateInformation (block, 20);

    keymap::PitchClassFlags all;
    all.fill (true);
    EXPECT_EQ (p.getKeyStates(), all);
    EXPECT_EQ (p.keySnapRange.load().start, 36);
    EXPECT_EQ (p.keySnapRange.load().end, 84);
    // The legacy form carries neither switch, so both were set away from their defaults above and
    // must read back as 1 and true.
    EXPECT_EQ (p.releaseMode, 1);
    EXPECT_TRUE (p.overlapNotes);
}

namespace
{
/** Every field a saved state can set, as text that reads well in a table. */
struct Fields
{
    std::string keyStates, velocities;
    int start, end, releaseMode;
    bool overlap, synth, synthExplicit, pedal, autoWalk, modWheelToVel;
    int learntController, transpose, speed, unit;

    // The defaulted comparison lets one EXPECT_EQ cover every field, and operator<< prints both
    // sides on failure.
    bool operator== (const Fields&) const = default;
};

std::ostream& operator<< (std::ostream& os, const Fields& f)
{
    return os << f.keyStates << " vel " << f.velocities << " range " << f.start << "-" << f.end << " mode " << f.releaseMode
              << " overlap " << f.overlap << " synth " << f.synth << "/" << f.synthExplicit << " pedal " << f.pedal
              << " auto " << f.autoWalk << " mw " << f.modWheelToVel << " cc " << f.learntController << " transpose "
              << f.transpose << " speed " << f.speed << " unit " << f.unit;
}

// Key states become a string of 0s and 1s and velocities a comma-joined list; a default processor
// gives "101011010101" and default64.
Fields fieldsOf (PluginProcessor& p)
{
    std::string keys, velocities;

    for (const auto& k : p.keyStates)
        keys += k ? '1' : '0';

    // Appended piece by piece: GCC 12 takes `"," + std::to_string (…)` for an overflowing copy.
    for (const auto& v : p.keySnapVelocity)
    {
        if (! velocities.empty())
            velocities += ',';

        velocities += std::to_string (v.load());
    }

    return { keys, velocities, p.keySnapRange.load().start, p.keySnapRange.load().end, p.releaseMode, p.overlapNotes, p.synthEnabled,
             p.synthEnabledExplicit, p.pedalHoldsAnchor, p.autoWalkEnabled, p.modWheelToVel, p.transposeMidiCC,
             p.getTranspose(), param (p, "autoWalkSpeed"), param (p, "autoWalkUnit") };
}

// The velocity text fieldsOf gives when all twelve velocities sit at their default of 64.
const std::string default64 = "64,64,64,64,64,64,64,64,64,64,64,64";

struct FixtureCase
{
    const char* file;
    Fields expected;
};

class SavedStates : public testing::TestWithParam<FixtureCase>
{
};
} // namespace

// States saved by earlier versions, in every form the reader accepts. Before restoring, every
// field is set away from both its default and the fixture's value, so a field the reader
// skips shows. The test tone follows the settings file (on) where a state has no switch.
TEST_P (SavedStates, EveryFieldLoads)
{
    const auto& c = GetParam();
    PluginProcessor p;
    // releaseMode 7 and the range 1-2 appear in no fixture row and are not defaults, so a field
    // the reader skips keeps them and fails the comparison.
    p.releaseMode = 7;
    p.overlapNotes = false;
    p.keySnapRange = KeyRange { 1, 2 };

    const auto block = fixture (c.file);
    // An empty block means the fixture file was not found, which would otherwise show only as a
    // confusing field mismatch.
    ASSERT_GT (block.getSize(), 0u) << c.file;
    restore (p, block);
    EXPECT_EQ (fieldsOf (p), c.expected) << c.file;
}

// The values follow the order of Fields. The legacy rows expect synth on but not explicit,
// following the settings file. The raw rows expect speed 3 and unit 0, the parameter defaults.
INSTANTIATE_TEST_SUITE_P (
    Fixtures, SavedStates,
    testing::Values (
        FixtureCase { "state_v8.bin",
                      { "111011010101", default64, 40, 90, 0, true, false, true, false, true, false, -1, 2, 4, 1 } },
        FixtureCase { "state_v8_ends.bin",
                      { "011011010100", "3,64,64,64,64,64,64,64,64,64,64,121", 52, 77, 1, false, true, false, true, false,
                        true, 74, -5, 1, 2 } },
        FixtureCase { "state_legacy_rate.bin",
                      { "101011010101", default64, 50, 80, 1, true, true, false, false, true, false, 7, 0, 2, 2 } },
        FixtureCase { "state_legacy_raw.bin",
                      { "111111111111", default64, 36, 84, 1, true, true, false, false, false, false, -1, 0, 3, 0 } },
        FixtureCase { "state_legacy_raw_ends.bin",
                      { "010110101010", default64, 30, 70, 1, true, true, false, false, false, false, -1, 0, 3, 0 } }),
    [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (PluginState, HostileDataChangesNothing)
{
    PluginProcessor reference;
    // The bytes of an untouched instance: after each malformed block the processor must save
    // exactly these.
    const auto before = stateOf (reference);

    juce::MemoryBlock valid = envelope ("<ZorbanelState keySnapStart=\"30\"/>");
    std::vector<juce::MemoryBlock> attacks;

    // The first half of a valid envelope, so the count claims more text than follows.
    juce::MemoryBlock truncated (valid.getData(), valid.getSize() / 2);
    attacks.push_back (truncated);

    juce::MemoryBlock wrongMagic = valid;
    // Only the first byte of the magic number changes.
    static_cast<char*> (wrongMagic.getData())[0] = 'X';
    attacks.push_back (wrongMagic);

    // The count is overwritten in native byte order with the largest positive int.
    juce::MemoryBlock countTooLarge = valid;
    const juce::uint32 huge = 0x7fffffff;
    countTooLarge.copyFrom (&huge, 4, 4);
    countTooLarge.setSize (valid.getSize() - 20); // the count claims far more than there is
    attacks.push_back (countTooLarge);

    // A mebibyte of random bytes from a fixed seed, the same on every run.
    juce::MemoryBlock garbage (1 << 20);
    juce::Random random (42);
    random.fillBitsRandomly (garbage.getData(), garbage.getSize());
    attacks.push_back (garbage);

    std::string deep;

    // 200000 opening tags, each nested in the last and none closed.
    for (int i = 0; i < 200000; ++i)
        deep += "<ZorbanelState>";

    attacks.push_back (envelopeOfText (deep));

    // Tags that never close, ending in '/': nothing nests, but a careless depth scan would look
    // for the end of each tag all the way to the end of the text, a million times over.
    auto unclosed = std::string (1 << 20, '<');
    unclosed.push_back ('/');
    attacks.push_back (envelopeOfText (unclosed));

    // A multi-byte character cut short at the end: the parser would step over the terminator.
    attacks.push_back (envelopeOfText ("<ZorbanelState keySnapStart=\"30\"/>\xf0"));
    // A well-formed start whose elements never close.
    attacks.push_back (envelopeOfText ("<ZorbanelState keySnapStart=\"30\"><Parameters>"));
    // A different root element, so the known attribute must not be applied.
    attacks.push_back (envelopeOfText ("<OtherPlugin keySnapStart=\"30\"/>"));
    // Nineteen zero bytes, one short of the legacy twenty-byte form.
    attacks.push_back (juce::MemoryBlock (19));
    attacks.push_back (juce::MemoryBlock());

    for (size_t i = 0; i < attacks.size(); ++i)
    {
        // A fresh processor per block, so one block's effect cannot hide behind another's.
        PluginProcessor p;
        restore (p, attacks[i]);
        EXPECT_EQ (stateOf (p), before) << "attack " << i;
    }

    PluginProcessor p;
    // A null pointer with a positive size, then a negative size: both must be refused without
    // reading.
    p.setStateInformation (nullptr, 20);
    p.setStateInformation (nullptr, -5);
    EXPECT_EQ (stateOf (p), before);
}

TEST (PluginState, NonFiniteParameterValuesFallBackSafely)
{
    PluginProcessor p;
    restore (p, envelope ("<ZorbanelState><Parameters><PARAM id=\"transpose\" value=\"nan\"/>"
                          "<PARAM id=\"autoWalkSpeed\" value=\"1e308\"/><PARAM id=\"autoWalkUnit\" value=\"-inf\"/></Parameters></ZorbanelState>"));
    // nan, 1e308 and -inf need not map to any particular value, only into each parameter's range:
    // transpose -24..24, speed 0..5 and unit 0..2.
    EXPECT_GE (p.getTranspose(), -24);
    EXPECT_LE (p.getTranspose(), 24);
    EXPECT_GE (param (p, "autoWalkSpeed"), 0);
    EXPECT_LE (param (p, "autoWalkSpeed"), 5);
    EXPECT_GE (param (p, "autoWalkUnit"), 0);
    EXPECT_LE (param (p, "autoWalkUnit"), 2);
}

// Found by fuzzing: entries that repeat, lack a value or name no parameter were kept as they
// were and grew into the next save, so saving what was read gave other bytes.
TEST (PluginState, RepeatedValuelessAndStrangeParameterEntriesSaveAsOneEntryEach)
{
    PluginProcessor p;
    // transpose appears twice, the second time without a value; autoWalkUnit appears twice;
    // "stranger" names no parameter.
    restore (p, envelope ("<ZorbanelState><Parameters><PARAM id=\"transpose\" value=\"2\"/><PARAM id=\"stranger\" value=\"9\"/>"
                          "<PARAM id=\"autoWalkUnit\" value=\"1\"/><PARAM id=\"transpose\"/>"
                          "<PARAM id=\"autoWalkUnit\" value=\"2\"/></Parameters></ZorbanelState>"));
    EXPECT_EQ (p.getTranspose(), 0) << "the last entry wins, and one without a value means the default";
    EXPECT_EQ (param (p, "autoWalkUnit"), 2);

    const auto saved = stateOf (p);
    // The saved tree must hold exactly one entry per host parameter, so "stranger" and the
    // duplicates are gone.
    const auto document = juce::parseXML (xmlTextOf (saved));
    ASSERT_NE (document, nullptr);
    auto* tree = document->getChildByName ("Parameters");
    ASSERT_NE (tree, nullptr);
    EXPECT_EQ (tree->getNumChildElements(), (int) p.getParameters().size());

    for (auto* entry : tree->getChildIterator())
        EXPECT_TRUE (entry->hasAttribute ("value")) << entry->getStringAttribute ("id");

    PluginProcessor q;
    restore (q, saved);
    // A second round trip must reproduce the bytes, so nothing from the odd entries survives into
    // later saves.
    EXPECT_EQ (stateOf (q), saved);
}

TEST (PluginState, RestoreDoesNotResetTheWalk)
{
    H h;
    // With overlap off, a step releases the previous note before starting the next, giving "off
    // 60" before "on 61".
    h.processor.overlapNotes = false;
    h.playHead.stop();
    h.run();
    h.run ({ { 0, H::on (60) } });
    // The restored map enables every key and keeps overlap off, while the held anchor key stays
    // held.
    restore (h.processor, envelope ("<ZorbanelState keyStates=\"111111111111\" overlapNotes=\"0\"/>"));
    EXPECT_EQ (texts (h.run ({ { 0, H::on (61) } })), (std::vector<std::string> { "off 60", "on 61" }))
        << "held keys walk on over the restored map, where C sharp is now a scale key";
}
