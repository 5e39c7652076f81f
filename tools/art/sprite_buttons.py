"""The six-state toggle buttons: note lengths, feels, mod wheel to velocity and the test tone."""

import icons
from controls import chip
from geometry import SPEED_NAMES, UNIT_NAMES, size
from lettering import draw_label
from states import TOGGLE
from svg import Canvas, sprite


def _button(book, name, margin, radius, glyph=None):
    w, h = size(name)
    frames = []
    for index, state in enumerate(TOGGLE):
        canvas = Canvas(f"f{index}g")
        ink = chip(canvas, margin, margin, w - 2 * margin, h - 2 * margin, radius, state, margin)
        if glyph is not None:
            glyph(canvas, ink)
        draw_label(canvas, book, name, ink.colour, ink.dy)
        frames.append(canvas)
    return sprite(w, h, frames)


def _unit_glyph(book, name):
    def straight(canvas, ink):
        icons.beamed_notes(canvas, [26, 38], 30 + ink.dy, ink.colour)

    def dotted(canvas, ink):
        icons.dotted_pair(canvas, 25, 39, 30 + ink.dy, ink.colour)

    def triplet(canvas, ink):
        y = 31 + ink.dy
        icons.beamed_notes(canvas, [21, 31, 41], y, ink.colour)
        icons.triplet_mark(canvas, book, 21 + 1.9, 41 + 3.6, y - 20, ink.colour)

    return {"straight": straight, "dotted": dotted, "triplet": triplet}[name]


def _velocity_glyph(canvas, ink):
    icons.wheel_glyph(canvas, 11, 6.5 + ink.dy, ink.colour)
    icons.arrow_right(canvas, 21, 32, 13.5 + ink.dy, ink.colour)


def _tone_glyph(canvas, ink):
    icons.speaker(canvas, 27, 17 + ink.dy, ink.colour)


def files(book):
    result = {f"{name}.svg": _button(book, name, 2, 5.5) for name in SPEED_NAMES}
    result.update({f"{name}.svg": _button(book, name, 2.5, 8, _unit_glyph(book, name)) for name in UNIT_NAMES})
    result["mw_to_vel.svg"] = _button(book, "mw_to_vel", 2, 7, _velocity_glyph)
    result["test_tone.svg"] = _button(book, "test_tone", 2, 15, _tone_glyph)
    return result
