"""Single-picture markers: the walk direction badges, the range handle and the anchor."""

import icons
from colours import ACCENT, DARK_TEXT, NIGHT, Colour
from geometry import size
from lettering import draw_label
from shapes import polygon
from svg import Canvas, picture

HANDLE_SIZE = (14, 19)
ANCHOR_SIZE = (30, 30)


def _badge(book, name, pointing_left):
    """A flat badge filling its element: the flash tints the element's whole rectangle."""
    w, h = size(name)
    canvas = Canvas("g")
    canvas.rect(0.5, 0.5, w - 1, h - 1, NIGHT.a(0.9), 3, ACCENT.a(0.45), 1)
    icons.chevron(canvas, 8 if pointing_left else w - 8, h / 2, ACCENT, pointing_left)
    draw_label(canvas, book, name, ACCENT)
    return picture(w, h, canvas)


def _handle():
    """A tab with a point at the bottom centre, which sits on the range's edge."""
    w, h = HANDLE_SIZE
    canvas = Canvas("g")
    body = "M0.5 4C0.5 2.07 2.07 0.5 4 0.5L10 0.5C11.93 0.5 13.5 2.07 13.5 4L13.5 12L7 18.6L0.5 12Z"
    canvas.path(body, canvas.vertical(0, h, [(0, ACCENT), (1, Colour("#c8d69a"))]), NIGHT, 1)
    for y in (4.5, 7, 9.5):
        canvas.line(4, y, w - 4, y, DARK_TEXT.a(0.75), 1, "butt")
    return picture(w, h, canvas)


def _anchor():
    """A green disc with an anchor, drawn at 30 x 30 and shown at about 14 x 14."""
    w, h = ANCHOR_SIZE
    canvas = Canvas("g")
    canvas.circle(15, 15, 14.2, canvas.vertical(0, 30, [(0, Colour("#6ff0a0")), (1, Colour("#1fb45a"))]),
                  NIGHT, 1.6)
    ink = NIGHT
    canvas.circle(15, 7.6, 2.6, None, ink, 2.2)
    canvas.line(15, 10.2, 15, 23.5, ink, 2.6)
    canvas.line(10.5, 13.2, 19.5, 13.2, ink, 2.4)
    canvas.path("M7.6 17.4C8.4 21.8 11.2 24 15 24C18.8 24 21.6 21.8 22.4 17.4", None, ink, 2.6)
    canvas.shape(polygon([(5.6, 18.8), (7.2, 14.6), (10, 18)]), ink)
    canvas.shape(polygon([(24.4, 18.8), (22.8, 14.6), (20, 18)]), ink)
    return picture(w, h, canvas)


def files(book):
    return {
        "walk_down.svg": _badge(book, "walk_down", True),
        "walk_up.svg": _badge(book, "walk_up", False),
        "handle.svg": _handle(),
        "anchor.svg": _anchor(),
    }
