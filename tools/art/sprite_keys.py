"""The eight key sprites: two frames each, flat at rest and a darker gradient when held."""

from colours import BLACK, WHITE, Colour
from keyboard_keys import BLACK_SIZE, WHITE_SIZE
from shapes import rounded_rect
from svg import Canvas, path_data, sprite

# (range, enabled) -> (white key, black key) resting colours
KEY_COLOURS = {
    ("playable", "active"): (Colour("#eef1e4"), Colour("#5b607a")),
    ("playable", "inactive"): (Colour("#7d8193"), Colour("#22222d")),
    ("keysnap", "active"): (Colour("#b7a8ee"), Colour("#7a68c4")),
    ("keysnap", "inactive"): (Colour("#5d5384"), Colour("#2c2646")),
}
HELD_DARKEN = (0.28, 0.5)  # top and bottom of the held key's gradient, mixed towards black


def _key(colour, w, h, radius, held, lip):
    canvas = Canvas("k")
    body = path_data(rounded_rect(0, 0, w, h, (0, 0, radius, radius)))
    if held:
        top, bottom = (colour.mix(BLACK, t) for t in HELD_DARKEN)
        canvas.path(body, canvas.vertical(0, h, [(0, top), (1, bottom)]))
        canvas.rect(0, 0, w, 3, BLACK.a(0.25))
    else:
        canvas.path(body, colour)
        canvas.path(path_data(rounded_rect(0, h - lip, w, lip, (0, 0, radius, radius))), BLACK.a(0.16))
        canvas.rect(0, 0, w, 1, WHITE.a(0.2))
    return canvas


def _file(colour, size, radius, lip):
    w, h = size
    return sprite(w, h, [_key(colour, w, h, radius, False, lip), _key(colour, w, h, radius, True, lip)])


def files():
    result = {}
    for (span, enabled), (white, black) in KEY_COLOURS.items():
        result[f"pno_key_{span}_{enabled}_white.svg"] = _file(white, WHITE_SIZE, 2.5, 4)
        result[f"pno_key_{span}_{enabled}_black.svg"] = _file(black, BLACK_SIZE, 1.8, 5)
    return result
