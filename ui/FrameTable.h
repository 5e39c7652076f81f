#pragma once

#include <optional>

/** The sprite frame an element shows for its interaction state. Sprites with 2, 3, 4 or 6 frames
    follow the state; any other count is not driven by it (nullopt). */
std::optional<int> frameForState (int numFrames, bool hovered, bool pressed, bool on);
