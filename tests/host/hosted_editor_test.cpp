#include "editor/fixture/IgnoreXErrors.h"
#include "host/HostedPlugin.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

namespace
{
/** Lets the framework and the plug-in's own message handling run for a moment. */
void settle()
{
    for (int i = 0; i < 20; ++i)
        pumpPendingMessages();
}
} // namespace

TEST (HostedVst3, OpensItsLayoutEditorInAHostWindow)
{
    ignoreXErrors();
    auto plugin = HostedPlugin::loadVst3();
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (plugin->hasEditor());

    std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
    ASSERT_NE (editor, nullptr);

    editor->addToDesktop (0);
    editor->setVisible (true);
    settle();

    // The plug-in's view asks for the layout's window: 800 × 414 with no saved width.
    EXPECT_EQ (editor->getWidth(), 800);
    EXPECT_EQ (editor->getHeight(), 414);

    // The host's resize goes through the plug-in's size limits and ratio.
    editor->setSize (1000, 518);
    settle();
    EXPECT_EQ (editor->getWidth(), 1000);
    EXPECT_EQ (editor->getHeight(), 518);

    editor->setSize (2000, 2000);
    settle();
    EXPECT_LE (editor->getWidth(), 1200);
    EXPECT_LE (editor->getHeight(), 621);
    EXPECT_NEAR (editor->getWidth() * 414.0 / 800.0, editor->getHeight(), 1.0);

    editor->setVisible (false);
    editor->removeFromDesktop();
    editor.reset();
    settle();
    plugin.reset();
}
