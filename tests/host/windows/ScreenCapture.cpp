/*
 * Copies a rectangle of the screen into a JUCE RGB image through GDI: the screen DC is blitted
 * into a 32-bit DIB section selected into a memory DC, and the DIB's pixels are then converted one
 * by one. If the DIB can't be made, the image is returned cleared.
 */
#include "host/ScreenCapture.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

juce::Image captureScreen (juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = area.getWidth();
    info.bmiHeader.biHeight = -area.getHeight(); // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;

    auto* screen = GetDC (nullptr);
    auto* memory = CreateCompatibleDC (screen);
    void* bits = nullptr;
    auto* bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);

    if (bitmap != nullptr)
    {
        auto* previous = SelectObject (memory, bitmap);
        BitBlt (memory, 0, 0, area.getWidth(), area.getHeight(), screen, area.getX(), area.getY(), SRCCOPY);
        // The earlier bitmap is selected back before the DIB is deleted, because GDI won't delete
        // a bitmap still selected into a DC.
        SelectObject (memory, previous);

        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const auto* source = static_cast<const juce::uint8*> (bits);

        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                // 32-bit rows need no padding, so pixel (x, y) starts at (y * width + x) * 4; for
                // example (2, 1) in a 10-pixel-wide area starts at byte 48. Its bytes run blue,
                // green, red, unused.
                const auto* bgr = source + (y * area.getWidth() + x) * 4;
                pixels.setPixelColour (x, y, juce::Colour (bgr[2], bgr[1], bgr[0]));
            }

        DeleteObject (bitmap);
    }

    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return image;
}
