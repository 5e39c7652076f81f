// Each hosting test must host the copy of the plug-in it names (the build's, or the package's in
// the package's run), never another copy the host finds first, such as one installed in the
// user's ~/.lv2. The process's own record of its mapped files tells which copy was loaded.

#include "host/HostedPlugin.h"
#include "host/LoadedLibraries.h"
#include "host/PluginLocations.h"
#include "support/TestHome.h"

#if JUCE_PLUGINHOST_LV2
 #include "host/Lv2Instance.h"
#endif

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{
void expectLoadedOnlyFrom (const juce::String& fileName, const juce::File& folder)
{
    EXPECT_FALSE (loadedLibrariesNamed (fileName).isEmpty()) << fileName << " is loaded";
    const auto outside = librariesLoadedOutside (fileName, folder);
    EXPECT_TRUE (outside.isEmpty()) << "loaded from outside " << folder.getFullPathName() << ": " << outside.joinIntoString (", ");
}
} // namespace

TEST (ShippedBinary, TheHostedVst3IsTheNamedBundle)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    expectLoadedOnlyFrom ("Zorbanel.so", juce::File (PluginLocations::vst3Bundle()));
}

// The check itself: the loaded binary is reported as lying outside any other folder.
TEST (ShippedBinary, ACopyFromAnotherFolderIsReported)
{
    const auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    const auto loaded = loadedLibrariesNamed ("Zorbanel.so");
    ASSERT_EQ (loaded.size(), 1);

    for (const auto& other : { testHome(), juce::File (PluginLocations::vst3Bundle()).getSiblingFile ("Other.vst3") })
        EXPECT_TRUE (librariesLoadedOutside ("Zorbanel.so", other) == loaded) << other.getFullPathName();
}

#if JUCE_PLUGINHOST_LV2
TEST (ShippedBinary, TheFrameworksLv2HostLoadsTheNamedFolder)
{
    const auto plugin = HostedPlugin::loadLv2();
    ASSERT_NE (plugin, nullptr);
    expectLoadedOnlyFrom ("libZorbanel.so", juce::File (PluginLocations::lv2Folder()));
}

TEST (ShippedBinary, TheBareLv2InstanceLoadsTheNamedFolder)
{
    Lv2Instance plugin;
    ASSERT_TRUE (plugin.isValid());
    expectLoadedOnlyFrom ("libZorbanel.so", juce::File (PluginLocations::lv2Folder()));
}

// A copy in ~/.lv2 (here the test's own home) is found by the framework's host before the
// folder under test; when that folder lacks the plug-in (an extraction that failed, a build
// that did not make it), the copy would be hosted instead. The load must refuse it rather than
// let the test pass on the wrong binary. Run in a process of its own, since a loaded library
// stays in the process.
TEST (ShippedBinary, AnInstalledCopyStandingInFailsTheLoad)
{
    constexpr int refused = 3;
    GTEST_FLAG_SET (death_test_style, "threadsafe");

    EXPECT_EXIT (
        {
            const auto installed = testHome().getChildFile (".lv2/Zorbanel.lv2");
            installed.createDirectory();
            juce::File (PluginLocations::lv2Folder()).getChildFile ("Zorbanel.lv2").copyDirectoryTo (installed);

            const auto lacking = testHome().getChildFile ("lacking");
            lacking.createDirectory();
            setenv ("ZORBANEL_LV2_FOLDER", lacking.getFullPathName().toRawUTF8(), 1);

            const bool loaded = HostedPlugin::loadLv2() != nullptr;
            testHome().deleteRecursively();
            std::_Exit (loaded ? 0 : refused);
        },
        testing::ExitedWithCode (refused), "copy from outside .*: .*/\\.lv2/Zorbanel\\.lv2/libZorbanel\\.so");
}
#endif
