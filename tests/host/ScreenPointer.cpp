#include "host/ScreenPointer.h"

#include <dlfcn.h>

namespace
{
template <typename Function>
bool loadFunction (void* library, const char* name, Function& function)
{
    function = library != nullptr ? reinterpret_cast<Function> (dlsym (library, name)) : nullptr;
    return function != nullptr;
}
} // namespace

ScreenPointer::ScreenPointer()
{
    xlib = dlopen ("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    xtest = dlopen ("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);

    Display* (*openDisplay) (const char*) = nullptr;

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

void ScreenPointer::click (juce::Point<int> position, Button button)
{
    if (display == nullptr)
        return;

    constexpr int currentScreen = -1;
    constexpr unsigned long noDelay = 0;

    fakeMotion (display, currentScreen, position.x, position.y, noDelay);
    fakeButton (display, (unsigned int) button, 1, noDelay);
    fakeButton (display, (unsigned int) button, 0, noDelay);

    // The server has handled the events once this returns; the plug-in reads them from its own
    // connection.
    sync (display, 0);
}
