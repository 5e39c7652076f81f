"""The pitch and mod wheels: 128 frames of a ridged wheel turning in a recessed slot.

Frame i shows the wheel turned to i / 127 of its travel; the lit marker ridge climbs from the
bottom (frame 0) to the top (frame 127) and the ridges roll with it.
"""

import math

from colours import ACCENT, BLACK, WHITE, Colour
from geometry import size
from svg import Canvas, sprite

FRAMES = 128
TRAVEL_DEGREES = 62  # marker angle either side of the wheel's centre
RIDGE_DEGREES = 11
SLOT_RADIUS = 4


def _slot(canvas, w, h, centre_notch):
    canvas.rect(0, 0, w, h, canvas.vertical(0, h, [(0, Colour("#07070d")), (1, Colour("#12121e"))]),
                SLOT_RADIUS, WHITE.a(0.1), 1)
    if centre_notch:
        for x in (0.5, w - 2.5):
            canvas.rect(x, h / 2 - 1, 2, 2, ACCENT.a(0.55))


def _wheel(canvas, w, h, angle):
    left, right, top, bottom = 3, w - 3, 3, h - 3
    centre, radius = (top + bottom) / 2, (bottom - top) / 2
    shade = canvas.vertical(top, bottom, [(0, Colour("#15151f")), (0.3, Colour("#4e5266")),
                                          (0.48, Colour("#666a80")), (0.75, Colour("#3a3d4e")),
                                          (1, Colour("#12121a"))])
    canvas.rect(left, top, right - left, bottom - top, shade, 2.5)
    # ridges: evenly spaced around the wheel, projected onto the slot's opening
    phase = angle % RIDGE_DEGREES
    for k in range(-9, 10):
        theta = math.radians(phase + k * RIDGE_DEGREES)
        if abs(theta) >= math.radians(80):
            continue
        y = centre - radius * math.sin(theta)
        facing = math.cos(theta)
        groove = 0.5 + 0.6 * facing
        canvas.rect(left + 0.6, y - groove / 2, right - left - 1.2, groove, BLACK.a(0.55 * facing))
        if facing > 0.4:
            canvas.rect(left + 0.6, y + groove / 2, right - left - 1.2, 0.5, WHITE.a(0.14 * facing))
    theta = math.radians(angle)
    y = centre - radius * math.sin(theta)
    facing = math.cos(theta)
    canvas.rect(left - 0.5, y - 2.6 * facing, right - left + 1, 5.2 * facing, ACCENT.a(0.22 * facing), 1.5)
    canvas.rect(left, y - 1.2 * facing, right - left, 2.4 * facing, ACCENT.a(0.55 + 0.45 * facing), 1)


def _wheel_file(name, centre_notch):
    w, h = size(name)
    frames = []
    for i in range(FRAMES):
        canvas = Canvas(f"f{i}g")
        _slot(canvas, w, h, centre_notch)
        _wheel(canvas, w, h, -TRAVEL_DEGREES + 2 * TRAVEL_DEGREES * i / (FRAMES - 1))
        frames.append(canvas)
    return sprite(w, h, frames)


def files():
    return {"modwheel.svg": _wheel_file("modwheel", False),
            "pitchwheel.svg": _wheel_file("pitchwheel", True)}
