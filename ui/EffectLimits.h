#pragma once

/** Bounds on the software effects, so that a layout with absurd sizes or radii costs bounded
    memory and time. The embedded layout stays far inside them (panels of at most 800 × 414,
    shadow blur 32, backdrop blur 4). */
namespace effectlimits
{
/** Largest side of any effect image (mask, shadow, inner shadow, backdrop) and of the device
    copies of images; larger elements draw without those effects, or without a copy. */
constexpr int maxImageSide = 2048;

/** Radii and spreads beyond these are treated as these. */
constexpr int maxShadowRadius = 64;
constexpr int maxShadowSpread = 64;
constexpr int maxShadowOffset = 1024;
constexpr float maxBackdropBlur = 8.0f;

constexpr bool fitsImage (long long width, long long height)
{
    return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide;
}
} // namespace effectlimits
