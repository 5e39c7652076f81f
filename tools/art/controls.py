"""Button bodies, glass cards and switches in every interaction state.

Glows and shadows are stacks of thin outlines whose alpha falls off outwards, because the
plug-in's SVG renderer ignores filters.
"""

from dataclasses import dataclass

from colours import ACCENT, BLACK, DARK_TEXT, WHITE, Colour
from shapes import rounded_rect
from svg import path_data

CHIP_OFF = (Colour("#36365c"), Colour("#25253f"))
CHIP_OFF_HOVER = (Colour("#434373"), Colour("#2d2d4c"))
CHIP_OFF_PRESSED = (Colour("#1c1c30"), Colour("#28283f"))
CHIP_ON = (Colour("#f7ffdf"), Colour("#dbe9ab"))
CHIP_ON_HOVER = (Colour("#fdfff2"), Colour("#e8f4bf"))
CHIP_ON_PRESSED = (Colour("#c9d79b"), Colour("#e0edb3"))


@dataclass(frozen=True)
class Ink:
    """How a control's label and icon are drawn in a state."""
    colour: Colour
    dy: float


def halo(canvas, x, y, w, h, radius, colour, reach, layers=6):
    """A soft glow around a rounded rectangle, reaching `reach` units outwards."""
    for i in range(layers, 0, -1):
        grow = reach * i / layers
        fade = (1 - (i - 0.5) / layers) ** 2
        canvas.rect(x - grow, y - grow, w + 2 * grow, h + 2 * grow, colour.a(fade),
                    radius + grow)


def lift_shadow(canvas, x, y, w, h, radius, depth=1.6, layers=4):
    """The darker band under a hovered control: it seems to rise from the panel."""
    for i in range(layers, 0, -1):
        drop = depth * i / layers
        canvas.rect(x, y + drop, w, h, BLACK.a(0.22 * (1 - (i - 1) / layers)), radius)


def _sheen(canvas, x, y, w, h, radius, top, depth):
    """A top-down overlay: highlight (white) for raised, shade (black) for inset faces."""
    fade = canvas.vertical(y, y + depth, [(0, top), (1, top.a(0))])
    canvas.path(path_data(rounded_rect(x, y, w, h, (radius,) * 4)), fade)


def chip(canvas, x, y, w, h, radius, state, glow_reach=2.0):
    """A button body; returns the ink its label should use."""
    if state.on:
        halo(canvas, x, y, w, h, radius, ACCENT.a(0.55 if state.hovered else 0.4), glow_reach)
    if state.hovered and not state.pressed:
        lift_shadow(canvas, x, y, w, h, radius)
    if state.on:
        top, bottom = CHIP_ON_PRESSED if state.pressed else CHIP_ON_HOVER if state.hovered else CHIP_ON
        border = WHITE.a(0.7) if not state.pressed else Colour("#8c9968")
    else:
        top, bottom = CHIP_OFF_PRESSED if state.pressed else CHIP_OFF_HOVER if state.hovered else CHIP_OFF
        border = BLACK.a(0.5) if state.pressed else WHITE.a(0.32 if state.hovered else 0.16)
    fill = canvas.vertical(y, y + h, [(0, top), (1, bottom)])
    canvas.rect(x, y, w, h, fill, radius, border, 1)
    if state.pressed:
        _sheen(canvas, x, y, w, h, radius, BLACK.a(0.45), h * 0.45)
    elif not state.on:
        _sheen(canvas, x, y, w, h, radius, WHITE.a(0.14 if state.hovered else 0.07), h * 0.5)
    if state.on:
        ink = DARK_TEXT
    else:
        ink = ACCENT.a(0.6 if state.pressed else 1.0 if state.hovered else 0.82)
    return Ink(ink, 1.0 if state.pressed else 0.0)


def glass_card(canvas, w, h, radius, state):
    """A translucent panel filling the frame; the layout adds the backdrop blur and shadow.

    Returns how far the panel's contents move down: pressed panels sink by a unit.
    """
    base = canvas.vertical(0, h, [(0, Colour("#2a2a4a", 0.62)), (1, Colour("#161628", 0.7))])
    canvas.rect(0, 0, w, h, base, radius)
    if state.pressed:
        canvas.rect(0, 0, w, h, BLACK.a(0.2), radius)
        _sheen(canvas, 0, 0, w, h, radius, BLACK.a(0.55), 30)
    else:
        _sheen(canvas, 0, 0, w, h, radius, WHITE.a(0.13 if state.hovered else 0.06), h * 0.6)
    if state.on:
        for i, alpha in enumerate((0.2, 0.12, 0.07, 0.035)):
            inset = 1.5 + 1.5 * i
            canvas.rect(inset, inset, w - 2 * inset, h - 2 * inset, None, radius - inset,
                        ACCENT.a(alpha * (1.4 if state.hovered else 1)), 1.5)
        rim = ACCENT.a(0.95 if state.hovered else 0.6)
    else:
        rim = WHITE.a(0.42 if state.hovered else 0.15)
    canvas.rect(0.5, 0.5, w - 1, h - 1, None, radius - 0.5, rim, 1)
    if not state.pressed:
        canvas.line(radius, 1.5, w - radius, 1.5, WHITE.a(0.2 if state.hovered else 0.12), 1, "butt")
    return 1.0 if state.pressed else 0.0


def switch(canvas, x, y, state):
    """The on/off switch in a panel's corner: 26 x 14."""
    w, h = 26, 14
    if state.on:
        halo(canvas, x, y, w, h, h / 2, ACCENT.a(0.45), 2.5)
        canvas.rect(x, y, w, h, ACCENT, h / 2)
        canvas.circle(x + w - h / 2, y + h / 2, h / 2 - 2.5, DARK_TEXT)
    else:
        canvas.rect(x, y, w, h, BLACK.a(0.35), h / 2, WHITE.a(0.22), 1)
        canvas.circle(x + h / 2, y + h / 2, h / 2 - 2.5, Colour("#8c8ca6"))
