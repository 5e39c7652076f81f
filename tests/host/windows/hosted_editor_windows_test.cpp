// The editor as a Windows host shows it, under Wine: read back from the screen and held to the
// Linux reference picture of the same window. Both draw the same embedded art and fonts with the
// framework's own renderer, so nearly every pixel matches exactly; the few glyphs the framework
// sets in text of its own (the transpose value, the keyboard's octave numbers) take their
// outlines from each system's font engine and differ along their edges by a few levels.

#include "host/HostedPlugin.h"
#include "host/windows/ScreenCapture.h"
#include "support/MessagePump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace
{
// Chosen from the pictures side by side: the glyph edges differ by up to 43 levels in about 150
// pixels; a wheel drawn at another value, or text in another face, differs by over 100.
constexpr int worstAllowed = 64;
constexpr int closeEnough = 3;
constexpr double shareAllowedBeyondClose = 0.001;

// A window's first pictures come before its first poll of the processor; under load Wine may
// take seconds to map and paint it.
constexpr int settleTimeoutMs = 20000;

struct Difference
{
    int worst = 0;          ///< the largest difference of one channel
    double shareBeyond = 0; ///< the share of pixels with a channel off by more than closeEnough

    bool acceptable() const { return worst <= worstAllowed && shareBeyond <= shareAllowedBeyondClose; }

    std::string describe() const
    {
        std::ostringstream text;
        text << "worst channel difference " << worst << " (at most " << worstAllowed << "), " << shareBeyond * 100.0
             << " % of pixels off by more than " << closeEnough << " (at most " << shareAllowedBeyondClose * 100.0 << " %)";
        return text.str();
    }
};

Difference compare (const juce::Image& picture, const juce::Image& reference)
{
    Difference d;
    int beyond = 0;

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            const auto a = picture.getPixelAt (x, y), b = reference.getPixelAt (x, y);
            const int channel = std::max ({ std::abs (a.getRed() - b.getRed()), std::abs (a.getGreen() - b.getGreen()),
                                            std::abs (a.getBlue() - b.getBlue()) });
            d.worst = std::max (d.worst, channel);
            beyond += channel > closeEnough ? 1 : 0;
        }

    d.shareBeyond = beyond / (double) (picture.getWidth() * picture.getHeight());
    return d;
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

    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (ZORBANEL_EDITOR_REFERENCE));
    ASSERT_FALSE (reference.isNull());

    juce::Image picture;
    Difference difference;

    pumpMessagesUntil ([&]
                       {
                           picture = captureScreen (editor->getScreenBounds());
                           difference = picture.getBounds() == reference.getBounds() ? compare (picture, reference) : Difference { 255, 1.0 };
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
