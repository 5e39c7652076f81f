/*
 * Checks that GlobalSettings reads a window width and a synth switch from an XML file, falls back
 * to 800 and on for anything it cannot use, and writes the file back both on save and on
 * destruction. Each fixture test gets a fresh folder, and the file sits two folders below it, so
 * saving must create them. Later tests open two instances on one file to pin how their saves
 * combine. The last test checks that PluginProcessor takes its test tone from the file at
 * settingsFileLocation.
 */
#include "processor/GlobalSettings.h"
#include "processor/PluginProcessor.h"
#include "processor/SettingsLocation.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

namespace
{
/** A settings file of its own in a fresh folder under the test home. */
struct SettingsFixture : testing::Test
{
    // Only the fresh folder is created here; the two folders above the file are left for
    // GlobalSettings or write to create.
    SettingsFixture()
    {
        folder.createDirectory();
    }

    // Removes the folder and everything saved under it, so no test sees another test's file.
    ~SettingsFixture() override { folder.deleteRecursively(); }

    // getNonexistentChildFile picks a name not yet taken, so runs never share a folder.
    juce::File folder = testHome().getNonexistentChildFile ("settings-test", "");
    juce::File file = folder.getChildFile ("Brindlecap").getChildFile ("Zorbanel").getChildFile ("settings.xml");

    // Creates the parent folders first, because replaceWithText writes only into a folder that
    // exists.
    void write (const juce::String& text)
    {
        file.getParentDirectory().createDirectory();
        file.replaceWithText (text);
    }
};

// Builds a settings text holding only a WindowSize element, with the given raw text as its width
// attribute.
const char* withWidth (const char* width)
{
    // The static keeps the UTF-8 buffer alive after return, but the pointer stays valid only until
    // the next call, so callers must copy it at once, as write does.
    static juce::String text;
    text = juce::String ("<ZorbanelSettings><WindowSize width=\"") + width + "\"/></ZorbanelSettings>";
    return text.toRawUTF8();
}
} // namespace

TEST_F (SettingsFixture, NoFileGivesDefaultsAndSavingCreatesTheFolders)
{
    {
        // The inner scope ends this instance before the file is checked, because saving on
        // destruction is what is tested.
        GlobalSettings settings (file);
        EXPECT_EQ (settings.getWindowWidth(), 800);
        EXPECT_TRUE (settings.getSynthEnabled());
    }

    ASSERT_TRUE (file.existsAsFile()) << "the destructor saves";
    // The exact bytes pin the format: the XML declaration, CRLF line ends, two-space indent, and
    // the switch written as 1.
    EXPECT_EQ (file.loadFileAsString(),
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<ZorbanelSettings>\r\n  <WindowSize width=\"800\"/>\r\n"
               "  <Synth enabled=\"1\"/>\r\n</ZorbanelSettings>\r\n");
}

TEST_F (SettingsFixture, ForeignRootIsIgnoredAndOverwritten)
{
    // The root element has another name, so none of its values are taken, even though the file is
    // well formed.
    write ("<OtherSettings><WindowSize width=\"1000\"/><Synth enabled=\"0\"/></OtherSettings>");
    GlobalSettings settings (file);
    EXPECT_EQ (settings.getWindowWidth(), 800);
    EXPECT_TRUE (settings.getSynthEnabled());
    settings.save();
    EXPECT_TRUE (file.loadFileAsString().contains ("<ZorbanelSettings>"));
}

TEST_F (SettingsFixture, EnabledValues)
{
    struct Case
    {
        const char* file;
        bool enabled;
    };

    // true, yes and 1 give on; 0, off and an empty value give off; a Synth element without the
    // attribute keeps the default on; a root spelt in lower case is not recognised, so the default
    // on stands.
    for (auto c : { Case { "<ZorbanelSettings><Synth enabled=\"true\"/></ZorbanelSettings>", true },
                    Case { "<ZorbanelSettings><Synth enabled=\"yes\"/></ZorbanelSettings>", true },
                    Case { "<ZorbanelSettings><Synth enabled=\"1\"/></ZorbanelSettings>", true },
                    Case { "<ZorbanelSettings><Synth enabled=\"0\"/></ZorbanelSettings>", false },
                    Case { "<ZorbanelSettings><Synth enabled=\"off\"/></ZorbanelSettings>", false },
                    Case { "<ZorbanelSettings><Synth enabled=\"\"/></ZorbanelSettings>", false },
                    Case { "<ZorbanelSettings><Synth/></ZorbanelSettings>", true },
                    Case { "<zorbanelsettings><Synth enabled=\"0\"/></zorbanelsettings>", true } })
    {
        write (c.file);
        // A default-constructed File names no settings file, so each round also checks that the
        // default stays on whatever was written before.
        EXPECT_EQ (GlobalSettings (juce::File()).getSynthEnabled(), true);
        EXPECT_EQ (GlobalSettings (file).getSynthEnabled(), c.enabled) << c.file;
    }
}

TEST_F (SettingsFixture, WidthIsTheNumberAtTheStart)
{
    struct Case
    {
        const char* width;
        int expected;
    };

    // The width is read as the leading integer. Spaces before it are skipped, a plus sign is
    // dropped, and trailing text such as px is ignored. Text with no digits, or an empty value,
    // gives 0, and a value too large for int stops at 2147483647.
    for (auto c : { Case { "1000", 1000 }, Case { "  900", 900 }, Case { "-20", -20 }, Case { "+30", 30 },
                    Case { "1024px", 1024 }, Case { "wide", 0 }, Case { "", 0 }, Case { "99999999999999", 2147483647 } })
    {
        write (withWidth (c.width));
        EXPECT_EQ (GlobalSettings (file).getWindowWidth(), c.expected) << c.width;
    }

    write ("<ZorbanelSettings><Synth enabled=\"1\"/></ZorbanelSettings>");
    EXPECT_EQ (GlobalSettings (file).getWindowWidth(), 800) << "no WindowSize element keeps the default";
    write ("<ZorbanelSettings><WindowSize/></ZorbanelSettings>");
    EXPECT_EQ (GlobalSettings (file).getWindowWidth(), 800) << "no width attribute keeps the default";
}

TEST_F (SettingsFixture, HostileFilesGiveDefaults)
{
    // Builds 100000 opening tags nested in one another and never closed.
    std::string deep;

    for (int i = 0; i < 100000; ++i)
        deep += "<ZorbanelSettings>";

    // Each text must leave both values at their defaults, with the constructor neither failing nor
    // hanging.
    for (const auto& text : { juce::String (deep), juce::String ("not xml at all <"), juce::String (juce::CharPointer_UTF8 ("\xff\xfe\x00garbage")),
                              // an instruction between texts inside an element sends the parser round in circles
                              juce::String ("<ZorbanelSettings><WindowSize width=\"1000\"/>x<?p?>y</ZorbanelSettings>"),
                              // a hexadecimal character reference cut off by the end has the parser read past it
                              juce::String ("<ZorbanelSettings><WindowSize width=\"1000\"/>&#x"),
                              juce::String ("<ZorbanelSettings><WindowSize width=\"1000\"/>&#X0041abcd"),
                              // so does one at the end of an entity the parser reads as markup
                              juce::String ("<ZorbanelSettings><WindowSize width=\"1000\"/>&<O>&#X;</ZorbanelSettings>"),
                              juce::String ("<!DOCTYPE s [<!ENTITY e \"<O>&#X\">]><ZorbanelSettings><WindowSize width=\"1000\"/>&e;</ZorbanelSettings>") })
    {
        write (text);
        GlobalSettings settings (file);
        EXPECT_EQ (settings.getWindowWidth(), 800);
        EXPECT_TRUE (settings.getSynthEnabled());
    }

    file.deleteFile();
    // A folder at the file's path cannot be read as a file, so the defaults stand.
    file.createDirectory(); // a folder where the file should be
    EXPECT_EQ (GlobalSettings (file).getWindowWidth(), 800);
}

TEST_F (SettingsFixture, AnInstanceClosingLaterKeepsAnotherInstancesChoice)
{
    write ("<ZorbanelSettings><WindowSize width=\"900\"/><Synth enabled=\"1\"/></ZorbanelSettings>");

    // first reads the file before second changes it, so when first closes it must write only the
    // changes it made itself.
    auto first = std::make_unique<GlobalSettings> (file);
    {
        GlobalSettings second (file);
        second.setSynthEnabled (false);
        second.save();
    }

    first->setWindowWidth (1000);
    // Destroying first saves its width change on top of the file that second left.
    first.reset();

    GlobalSettings after (file);
    EXPECT_FALSE (after.getSynthEnabled()) << "the second instance's test-tone choice survives";
    EXPECT_EQ (after.getWindowWidth(), 1000) << "the first instance's own change is written";
}

// Two instances open at once change the same value in turn: whichever changed it last decides,
// whenever each of them saves.
TEST_F (SettingsFixture, TheLastChangeWinsWhicheverInstanceMadeIt)
{
    struct Case
    {
        const char* name;
        bool firstChangesLast;
        bool firstSavesBetween; ///< the first saves right after its change, as the tone button does
    };

    // Each case says which instance changes last and whether the one that changes first saves at
    // once or only when destroyed; b is always destroyed before a.
    for (const auto& c : { Case { "A, then B: B's stands when A closes", false, true },
                           Case { "A, then B, A saving only when it closes: B's stands", false, false },
                           Case { "B, then A: A's stands when B closes", true, true } })
    {
        SCOPED_TRACE (c.name);
        // Each round starts with no file, so a and b both begin from the defaults.
        file.deleteFile();
        auto a = std::make_unique<GlobalSettings> (file);
        auto b = std::make_unique<GlobalSettings> (file);

        const auto change = [&] (GlobalSettings& s, bool tone, int width, bool saveNow) {
            s.setSynthEnabled (tone);
            s.setWindowWidth (width);

            if (saveNow)
                s.save();
        };

        if (c.firstChangesLast)
        {
            change (*b, true, 700, true);
            change (*a, false, 1100, c.firstSavesBetween);
            b.reset();
            a.reset();
        }
        else
        {
            change (*a, false, 1100, c.firstSavesBetween);
            change (*b, true, 700, true);
            b.reset();
            a.reset();
        }

        GlobalSettings after (file);
        // The width set last wins: 700 from b when a changed first, and 1100 from a when a changed
        // last.
        EXPECT_EQ (after.getWindowWidth(), c.firstChangesLast ? 1100 : 700);

        // The tone button saves at once; a switch changed and not saved cannot be told from one
        // another instance switched back, so only saved tone changes are compared.
        if (c.firstSavesBetween)
        {
            EXPECT_EQ (after.getSynthEnabled(), ! c.firstChangesLast);
        }
    }
}

TEST (ProcessorSettings, TestToneFollowsTheSettingsFile)
{
    // The processor reads this same location, so the test writes the real settings file rather
    // than one in a fixture folder.
    const auto file = settingsFileLocation();
    file.getParentDirectory().createDirectory();
    file.replaceWithText ("<ZorbanelSettings><Synth enabled=\"0\"/></ZorbanelSettings>");

    {
        PluginProcessor p;
        // The file says off, so a new processor starts with its tone off.
        EXPECT_FALSE (p.synthEnabled);
    }

    file.deleteFile();
    PluginProcessor p;
    EXPECT_TRUE (p.synthEnabled) << "no file means the tone is on";
}
