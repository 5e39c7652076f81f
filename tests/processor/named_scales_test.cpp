/*
 * Tests the named-scale table. It covers parsing a scale name with its root into a choice, the map
 * of enabled pitch classes a choice gives, and naming a map by the first table entry that matches
 * it. It also checks that PluginProcessor keeps a chosen name while its map holds and saves the
 * choice with its state. In these tests a choice pairs a scale with a root pitch class, C being 0.
 */
#include "processor/NamedScales.h"
#include "support/ProcessorHarness.h"

#include <gtest/gtest.h>

using H = ProcessorHarness;

namespace
{
// Writes the twelve flags as 1 and 0 from C to B, so two maps compare as strings.
std::string flagsText (const keymap::PitchClassFlags& flags)
{
    std::string text;

    for (auto f : flags)
        text += f ? '1' : '0';

    return text;
}

juce::String describe (const PluginProcessor& p)
{
    const auto choice = p.describeKeyMap();
    // A map that no scale of the table produces is described as Custom.
    return choice ? scales::nameOf (*choice) : juce::String ("Custom");
}
} // namespace

TEST (NamedScales, KeyMapsOnRoots)
{
    struct Case
    {
        const char* text;
        const char* keyMap; // C to B
    };

    // Parsing ignores case and extra spaces, and accepts a sharp or a flat on the root. Modes that
    // share notes give the same map, as C major, A natural minor and D Dorian do.
    for (const auto& c : { Case { "C major", "101011010101" },
                           Case { "A natural minor", "101011010101" },
                           Case { "D Dorian", "101011010101" },
                           Case { "a harmonic minor", "101011001101" },
                           Case { "F# Major Pentatonic", "010100101010" },
                           Case { "Bb blues", "010111001010" },
                           Case { "C# whole tone", "010101010101" },
                           Case { "  Db \t  Major ", "110101101010" },
                           Case { "G\xe2\x99\xad chromatic", "111111111111" } })
    {
        const auto choice = scales::parse (juce::String::fromUTF8 (c.text));
        ASSERT_TRUE (choice.has_value()) << c.text;
        EXPECT_EQ (flagsText (scales::keyMapOf (*choice)), c.keyMap) << c.text;
    }

    // Rejected: an empty name, a scale without a root, a root letter outside A to G, a root
    // without a scale, a misspelt scale, and a doubled or unknown accidental.
    for (const auto* bad : { "", "major", "H minor", "C", "C majors", "C# # dorian", "Cx major" })
        EXPECT_FALSE (scales::parse (bad).has_value()) << bad;
}

TEST (NamedScales, NamesTheFirstMatchInTableOrderFromC)
{
    EXPECT_EQ (scales::nameOf (*scales::firstMatch (keymap::cMajor)), "C Major");
    // Matching runs through the table from C, so a mode that has a major scale's notes is named as
    // that major scale.
    EXPECT_EQ (scales::nameOf (*scales::firstMatch (scales::keyMapOf ({ 4, 2 }))), "C Major") << "D dorian's notes are C major's";
    EXPECT_EQ (scales::nameOf (*scales::firstMatch (scales::keyMapOf ({ 1, 4 }))), "G Major") << "E natural minor's are G major's";
    EXPECT_EQ (scales::nameOf (*scales::firstMatch (scales::keyMapOf ({ 11, 9 }))), "A Blues");
    // Only C and C sharp are enabled; the rest default to false.
    EXPECT_FALSE (scales::firstMatch ({ true, true }).has_value()) << "C and C# make no scale";
}

TEST (NamedScales, ChoosingSetsTheKeyMapAndTheNameStaysWhileItHolds)
{
    H h;
    h.playHead.stop();
    h.run();

    h.processor.chooseScale ({ 4, 2 }); // D dorian
    EXPECT_EQ (flagsText (h.processor.getKeyStates()), "101011010101");
    EXPECT_EQ (describe (h.processor), "D Dorian") << "not C major: the choice is remembered";

    // The walk uses the new map at once: E is not in D minor pentatonic...
    h.processor.chooseScale ({ 10, 2 });
    EXPECT_EQ (describe (h.processor), "D Minor Pentatonic");
    // E at 64 is not in the new map, so it is walked to the nearest enabled note, F at 65.
    EXPECT_EQ (texts (h.run ({ { 0, H::on (64) } })), (std::vector<std::string> { "on 65" }));
    h.run ({ { 0, H::off (64) } });

    // ...and a snap chord that makes another map replaces the name.
    h.run ({ { 0, H::on (36) }, { 1, H::on (40) }, { 2, H::on (43) } });
    EXPECT_EQ (describe (h.processor), "Custom") << "C E G alone is no scale of the table";
    h.run ({ { 0, H::off (36) }, { 1, H::off (40) }, { 2, H::off (43) } });

    // A single snap key with no others held leaves only its own pitch class, C.
    h.run ({ { 0, H::on (24) } });
    h.run ({ { 0, H::off (24) } });
    EXPECT_EQ (flagsText (h.processor.getKeyStates()), "100000000000");
    EXPECT_EQ (describe (h.processor), "Custom");
}

TEST (NamedScales, TheChoiceIsSavedWithTheState)
{
    PluginProcessor a;
    a.chooseScale ({ 4, 2 });
    juce::MemoryBlock saved;
    a.getStateInformation (saved);

    PluginProcessor b;
    b.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (describe (b), "D Dorian");

    // A state without a choice, or with a name we do not know, names the map by its first match.
    for (const char* xml : { "<ZorbanelState keyStates=\"101011010101\"/>",
                             "<ZorbanelState keyStates=\"101011010101\" scaleName=\"Hungarian\" scaleRoot=\"2\"/>" })
    {
        juce::MemoryBlock block;
        juce::AudioProcessor::copyXmlToBinary (*juce::XmlDocument::parse (xml), block);
        b.setStateInformation (block.getData(), (int) block.getSize());
        EXPECT_EQ (describe (b), "C Major") << xml;
    }
}
