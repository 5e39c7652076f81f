// The class information the VST3 module's factory gives a host when it scans the bundle; the
// framework's hosting keeps none of it.

#include "host/PluginLocations.h"

#include <juce_core/juce_core.h>

// The SDK's headers are the framework's, not ours to hold to our warnings.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wshadow-field-in-constructor")
#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

#include <gtest/gtest.h>

#include <string>

namespace
{
using namespace Steinberg;

struct Vst3Module
{
    Vst3Module()
    {
        if (! library.open (PluginLocations::vst3Bundle() + "/" ZORBANEL_VST3_BINARY_IN_BUNDLE))
            return;

        using GetFactory = IPluginFactory* (*)();
        entered = enter();

        if (auto* get = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory")))
            if (auto* factory = get())
            {
                factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2));
                factory->release();
            }
    }

    ~Vst3Module()
    {
        if (factory2 != nullptr)
            factory2->release();

        if (entered)
            if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction (exitName)))
                exit();
    }

    // The module's entry points are named and called differently on each system.
#if JUCE_WINDOWS
    static constexpr const char* exitName = "ExitDll";

    bool enter()
    {
        auto* entry = reinterpret_cast<bool (*)()> (library.getFunction ("InitDll"));
        return entry != nullptr && entry();
    }
#else
    static constexpr const char* exitName = "ModuleExit";

    bool enter()
    {
        auto* entry = reinterpret_cast<bool (*) (void*)> (library.getFunction ("ModuleEntry"));
        return entry != nullptr && entry (library.getNativeHandle());
    }
#endif

    juce::DynamicLibrary library;
    bool entered = false;
    IPluginFactory2* factory2 = nullptr;
};
} // namespace

TEST (Vst3ClassInfo, EveryClassSupportsSimpleModeAndNamesTheSdk)
{
    Vst3Module module;
    ASSERT_TRUE (module.entered) << "the module loads and enters";
    ASSERT_NE (module.factory2, nullptr) << "the factory gives extended class information";

    const auto count = module.factory2->countClasses();
    EXPECT_EQ (count, 2) << "the processor and the edit controller";

    for (int32 i = 0; i < count; ++i)
    {
        PClassInfo2 info {};
        ASSERT_EQ (module.factory2->getClassInfo2 (i, &info), kResultOk);

        EXPECT_EQ (info.classFlags, (uint32) Vst::kSimpleModeSupported) << info.category;
        EXPECT_STREQ (info.subCategories, "Instrument|Synth") << info.category;
        // The framework bundles the 3.7.2 SDK; no setting of ours can raise it.
        EXPECT_STREQ (info.sdkVersion, "VST 3.7.2") << info.category;
    }
}
