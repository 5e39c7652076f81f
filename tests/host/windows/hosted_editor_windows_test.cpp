// The editor as a Windows host shows it, under Wine: read back from the screen and held to the
// Linux reference picture of the same window.

#include "host/HostedPlugin.h"
#include "host/PictureDifference.h"
#include "host/ScreenCapture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <iostream>

namespace
{
// A window's first pictures come before its first poll of the processor; under load Wine may
// take seconds to map and paint it.
constexpr int settleTimeoutMs = 20000;
} // namespace

TEST (HostedVst3OnWindows, ItsEditorLooksAsOnLinux)
{
    auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    HostedPlugin::applyVst3State (*plugin, "synthEnabled=\"1\"");

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);
    editor->setTopLeftPosition (40, 40);
    editor->addToDesktop (0);
    editor->setVisible (true);

    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (ZORBANEL_EDITOR_REFERENCE));
    ASSERT_FALSE (reference.isNull());

    juce::Image picture;
    PictureDifference difference;

    pumpMessagesUntil ([&]
                       {
                           picture = captureScreen (editor->getScreenBounds());
                           difference = PictureDifference::between (picture, reference);
                           return difference.acceptable();
                       },
                       settleTimeoutMs);

    EXPECT_TRUE (difference.acceptable()) << difference.describe();
    std::cout << difference.describe() << "\n";

    if (! difference.acceptable())
    {
        const auto file = juce::File::getCurrentWorkingDirectory().getChildFile ("editor_on_windows.actual.png");
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (picture, out);
    }

    editor->setVisible (false);
    editor->removeFromDesktop();
    editor.reset();
    pumpPendingMessages();
    plugin.reset();
}
