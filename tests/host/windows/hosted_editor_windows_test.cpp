// The editor as a Windows host shows it, under Wine: read back from the screen and held to the
// Linux reference picture of the same window. Both draw the same embedded fonts and art with
// the framework's own renderer; only the system's font rasteriser and the window's way to the
// screen differ, so most pixels match exactly and the rest stay close.

#include "host/HostedPlugin.h"
#include "host/windows/ScreenCapture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
/** Where the picture differs from the reference, and by how much. */
struct Difference
{
    int worst = 0;          ///< the largest difference of one channel
    double shareAbove = 0;  ///< the share of pixels with a channel off by more than the tolerance
};

Difference compare (const juce::Image& picture, const juce::Image& reference, int tolerance)
{
    Difference d;
    int above = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto a = picture.getPixelAt (x, y), b = reference.getPixelAt (x, y);
            const int channel = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                            std::abs (a.getBlue() - b.getBlue()) });
            d.worst = std::max (d.worst, channel);
            above += channel > tolerance ? 1 : 0;
        }

    d.shareAbove = above / (double) (picture.getWidth() * picture.getHeight());
    return d;
}

void writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}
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
    // Time for the window to come up on the X server and paint.
    pumpMessagesFor (2000);

    const auto picture = captureScreen (editor->getScreenBounds());
    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (ZORBANEL_EDITOR_REFERENCE));
    ASSERT_FALSE (reference.isNull());
    ASSERT_EQ (picture.getBounds(), reference.getBounds());

    writePng (picture, juce::File::getCurrentWorkingDirectory().getChildFile ("editor_on_windows.png"));
    const auto difference = compare (picture, reference, 24);
    std::cout << "worst channel difference " << difference.worst << ", "
              << difference.shareAbove * 100.0 << " % of pixels off by more than 24\n";

    EXPECT_LT (difference.shareAbove, 0.01);

    editor->setVisible (false);
    editor->removeFromDesktop();
    editor.reset();
    pumpPendingMessages();
    plugin.reset();
}
