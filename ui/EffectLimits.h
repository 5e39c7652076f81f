#pragma once

/** Bounds on the software effects. Effects are computed in software from the layout's numbers,
    so a damaged or hostile layout with absurd sizes, radii or offsets would otherwise cost
    unbounded memory and time, or overflow the arithmetic. The embedded layout stays far inside
    them (panels of at most 800 × 414, shadow blur 32, backdrop blur 4), so they never change
    what it looks like. */
namespace effectlimits
{
/** Largest side of any effect image (mask, shadow, inner shadow, backdrop) and of the device
    copies of images; larger elements draw without those effects, or without a copy. */
constexpr int maxImageSide = 2048;

/** Radii, spreads and offsets beyond these are treated as these: a blur costs more the wider
    its radius and spread, and bounded offsets keep sums of shadow positions far from overflow. */
constexpr int maxShadowRadius = 64;
constexpr int maxShadowSpread = 64;
constexpr int maxShadowOffset = 1024;
constexpr float maxBackdropBlur = 8.0f;

constexpr bool fitsImage (long long width, long long height)
{
    return width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide;
}
} // namespace effectlimits
