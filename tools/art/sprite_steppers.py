"""The minus and plus buttons either side of the transpose value: the ends of one pill."""

from colours import BLACK, DARK_TEXT, WHITE, Colour
from geometry import size
from lettering import draw_label
from shapes import rounded_rect
from states import PUSH
from svg import Canvas, path_data, sprite

FACE = {"normal": (Colour("#d9e3b8"), Colour("#bcc79a")),
        "hovered": (Colour("#f4fcd8"), Colour("#d6e1b2")),
        "pressed": (Colour("#a4ae83"), Colour("#bec99c"))}
RADIUS = 6


def _stepper(book, name, rounded_left):
    w, h = size(name)
    radii = (RADIUS, 0, 0, RADIUS) if rounded_left else (0, RADIUS, RADIUS, 0)
    outline = path_data(rounded_rect(0, 0, w, h, radii))
    frames = []
    for index, state in enumerate(PUSH):
        canvas = Canvas(f"f{index}g")
        top, bottom = FACE["pressed" if state.pressed else "hovered" if state.hovered else "normal"]
        canvas.path(outline, canvas.vertical(0, h, [(0, top), (1, bottom)]))
        shade = BLACK.a(0.3) if state.pressed else WHITE.a(0.45)
        canvas.path(outline, canvas.vertical(0, h * 0.5, [(0, shade), (1, shade.a(0))]))
        draw_label(canvas, book, name, DARK_TEXT.a(0.85 if state.pressed else 1), 1 if state.pressed else 0)
        frames.append(canvas)
    return sprite(w, h, frames)


def files(book):
    return {"transpose_dec.svg": _stepper(book, "transpose_dec", True),
            "transpose_inc.svg": _stepper(book, "transpose_inc", False)}
