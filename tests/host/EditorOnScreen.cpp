#include "host/EditorOnScreen.h"

#include "host/ScreenCapture.h"
#include "support/MessagePump.h"

EditorOnScreen EditorOnScreen::waitFor (const std::function<juce::Rectangle<int>()>& windowOnScreen, const juce::Image& reference,
                                        int timeoutMilliseconds)
{
    EditorOnScreen shown;

    pumpMessagesUntil ([&]
                       {
                           const auto window = windowOnScreen();

                           if (window.getWidth() < reference.getWidth() || window.getHeight() < reference.getHeight())
                               return false;

                           const auto picture = captureScreen (window);
                           const auto place = PictureDifference::bestPlaceOf (reference, picture);
                           shown.origin = window.getPosition() + place;
                           shown.difference = PictureDifference::between (picture.getClippedImage (reference.getBounds() + place), reference);
                           return shown.difference.acceptable();
                       },
                       timeoutMilliseconds);

    return shown;
}

juce::Image EditorOnScreen::reference()
{
    return juce::ImageFileFormat::loadFrom (juce::File (ZORBANEL_EDITOR_REFERENCE));
}
