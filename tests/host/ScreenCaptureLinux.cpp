#include "host/ScreenCapture.h"

// After the framework's headers: Xlib's macros (None, Bool, Status) would clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

juce::Image captureScreen (juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay (nullptr);

    if (display == nullptr)
        return {};

    // The server refuses, and Xlib's default handler ends the process, for an area off the screen.
    const auto previousHandler = XSetErrorHandler ([] (Display*, XErrorEvent*) { return 0; });
    const auto screen = juce::Rectangle<int> (DisplayWidth (display, DefaultScreen (display)),
                                              DisplayHeight (display, DefaultScreen (display)));
    const auto onScreen = area.getIntersection (screen);
    juce::Image picture;

    if (! onScreen.isEmpty())
        if (auto* image = XGetImage (display, DefaultRootWindow (display), onScreen.getX(), onScreen.getY(),
                                     (unsigned) onScreen.getWidth(), (unsigned) onScreen.getHeight(), AllPlanes, ZPixmap))
        {
            picture = juce::Image (juce::Image::RGB, onScreen.getWidth(), onScreen.getHeight(), false);

            // The test display is 24-bit true colour: eight bits each of red, green and blue.
            for (int y = 0; y < onScreen.getHeight(); ++y)
                for (int x = 0; x < onScreen.getWidth(); ++x)
                {
                    const auto pixel = XGetPixel (image, x, y);
                    picture.setPixelAt (x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
                }

            XDestroyImage (image);
        }

    XSetErrorHandler (previousHandler);
    XCloseDisplay (display);
    return picture;
}
