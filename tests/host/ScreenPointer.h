#pragma once

#include <juce_graphics/juce_graphics.h>

/** Clicks at screen positions through the X server's test extension, as a user's mouse would.

    A hosted plug-in draws its window with its own copy of the framework, which the host cannot
    reach; real pointer events are the only way in. Xlib and the extension are loaded at run time,
    as the framework loads Xlib: their headers' macros clash with the test framework. */
class ScreenPointer
{
public:
    enum class Button
    {
        left = 1,
        right = 3
    };

    ScreenPointer();
    ~ScreenPointer();

    /** False without a display or without the extension. */
    bool isAvailable() const noexcept { return display != nullptr; }

    /** Moves the pointer to a position in physical screen pixels, presses and releases. */
    void click (juce::Point<int> position, Button);

    /** The parts of a click, for a drag: moving (with any button held), pressing, releasing. */
    void moveTo (juce::Point<int> position);
    void press (Button);
    void release (Button);

private:
    using Display = void;

    void* xlib = nullptr;
    void* xtest = nullptr;
    Display* display = nullptr;

    int (*closeDisplay) (Display*) = nullptr;
    int (*sync) (Display*, int discard) = nullptr;
    int (*fakeMotion) (Display*, int screen, int x, int y, unsigned long delay) = nullptr;
    int (*fakeButton) (Display*, unsigned int button, int isPress, unsigned long delay) = nullptr;

    JUCE_DECLARE_NON_COPYABLE (ScreenPointer)
};
