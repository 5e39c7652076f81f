#include "ui/FrameTable.h"

// Maps interaction state to a sprite frame; "on" adds one, so a hovered, on six-frame sprite shows
// frame 4 + 1 = 5.
std::optional<int> frameForState (int numFrames, bool hovered, bool pressed, bool on)
{
    const int onOffset = on ? 1 : 0;

    switch (numFrames)
    {
        case 2: return onOffset;
        case 3: return pressed ? 1 : (hovered ? 2 : 0);
        case 4: return (hovered ? 2 : 0) + onOffset;
        case 6: return (pressed ? 2 : (hovered ? 4 : 0)) + onOffset;
        default: return std::nullopt;
    }
}
