/*
 * Drives the pointer through the X test extension, with Xlib and Xtst loaded through dlopen so
 * that no X headers are included. The constructor resolves every function first and opens a
 * display only when all of them resolve. Without a display each action does nothing. Each fake
 * event is followed by XSync.
 */
#include "host/ScreenPointer.h"

#include <dlfcn.h>

namespace
{
template <typename Function>
bool loadFunction (void* library, const char* name, Function& function)
{
    // A library that failed to open gives a null function without calling dlsym.
    function = library != nullptr ? reinterpret_cast<Function> (dlsym (library, name)) : nullptr;
    return function != nullptr;
}
} // namespace

ScreenPointer::ScreenPointer()
{
    xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    xtest = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);

    Display* (*openDisplay) (const char*) = nullptr;

    // Stops at the first missing symbol and leaves display null; the destructor still closes any
    // library that opened.
    if (! (loadFunction (xlib, "XOpenDisplay", openDisplay) && loadFunction (xlib, "XCloseDisplay", closeDisplay)
           && loadFunction (xlib, "XSync", sync) && loadFunction (xtest, "XTestFakeMotionEvent", fakeMotion)
           && loadFunction (xtest, "XTestFakeButtonEvent", fakeButton)))
        return;

    display = openDisplay (nullptr);
}

ScreenPointer::~ScreenPointer()
{
    if (display != nullptr)
        closeDisplay (display);

    for (auto* library : { xtest, xlib })
        if (library != nullptr)
            dlclose (library);
}

namespace
{
// -1 asks for the screen the pointer is on.
constexpr int currentScreen = -1;
constexpr unsigned long noDelay = 0;
} // namespace

void ScreenPointer::click (juce::Point<int> position, Button button)
{
    moveTo (position);
    press (button);
    release (button);
}

void ScreenPointer::moveTo (juce::Point<int> position)
{
    if (display == nullptr)
        return;

    fakeMotion (display, currentScreen, position.x, position.y, noDelay);
    sync (display, 0);
}

void ScreenPointer::press (Button button)
{
    if (display == nullptr)
        return;

    // 1 presses; release sends 0 for the same button.
    fakeButton (display, (unsigned int) button, 1, noDelay);
    sync (display, 0);
}

void ScreenPointer::release (Button button)
{
    if (display == nullptr)
        return;

    // The server has handled the events once this returns; the plug-in reads them from its own
    // connection.
    fakeButton (display, (unsigned int) button, 0, noDelay);
    sync (display, 0);
}
