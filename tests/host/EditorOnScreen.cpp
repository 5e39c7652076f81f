#include "host/EditorOnScreen.h"

#include "host/ScreenCapture.h"
#include "support/MessagePump.h"

namespace
{
// Reading the whole window back without a pause starves the plug-in's own painting (seen with the
// framework's LV2 hosting, whose plug-in window never showed while the test read it back in a
// tight loop); ten times a second is plenty.
constexpr int captureIntervalMs = 100;
} // namespace

EditorOnScreen EditorOnScreen::waitFor (const std::function<juce::Rectangle<int>()>& windowOnScreen, const juce::Image& reference,
                                        int timeoutMilliseconds)
{
    EditorOnScreen shown;
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMilliseconds;

    while (! shown.difference.acceptable() && juce::Time::getMillisecondCounterHiRes() < end)
    {
        pumpMessagesFor (captureIntervalMs);
        const auto window = windowOnScreen();

        if (window.getWidth() < reference.getWidth() || window.getHeight() < reference.getHeight())
            continue;

        const auto picture = captureScreen (window);
        const auto place = PictureDifference::bestPlaceOf (reference, picture);
        shown.origin = window.getPosition() + place;
        shown.difference = PictureDifference::between (picture.getClippedImage (reference.getBounds() + place), reference);
    }

    return shown;
}

juce::Image EditorOnScreen::reference()
{
    return juce::ImageFileFormat::loadFrom (juce::File (ZORBANEL_EDITOR_REFERENCE));
}
