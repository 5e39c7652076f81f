"""Small pictograms drawn in the ink of their control."""

from shapes import ellipse, polygon, rounded_rect, arc
from svg import path_data
from text import Label, outline

HEAD_RX, HEAD_RY, HEAD_TILT = 3.4, 2.4, -22
STEM_W, STEM_H = 1.15, 14


def _note_head(canvas, x, y, ink):
    canvas.shape(ellipse(x, y, HEAD_RX, HEAD_RY, HEAD_TILT), ink)


def _stem_x(x):
    return x + HEAD_RX - 0.95


def _stem(canvas, x, y, ink):
    canvas.rect(_stem_x(x), y - STEM_H, STEM_W, STEM_H, ink)


def _beam(canvas, x1, x2, top, ink, thickness=2.4):
    canvas.shape(polygon([(_stem_x(x1), top), (_stem_x(x2) + STEM_W, top),
                          (_stem_x(x2) + STEM_W, top + thickness), (_stem_x(x1), top + thickness)]), ink)


def beamed_notes(canvas, xs, y, ink, beams=1):
    for x in xs:
        _note_head(canvas, x, y, ink)
        _stem(canvas, x, y, ink)
    for b in range(beams):
        _beam(canvas, xs[0], xs[-1], y - STEM_H + b * 3.6, ink)


def dotted_pair(canvas, x1, x2, y, ink):
    """A dotted eighth and a sixteenth under one beam, the second with its own short beam."""
    beamed_notes(canvas, [x1, x2], y, ink)
    canvas.shape(polygon([(_stem_x(x2) - 4.5, y - STEM_H + 3.6), (_stem_x(x2) + STEM_W, y - STEM_H + 3.6),
                          (_stem_x(x2) + STEM_W, y - STEM_H + 6), (_stem_x(x2) - 4.5, y - STEM_H + 6)]), ink)
    canvas.circle(x1 + HEAD_RX + 2.6, y - 0.6, 1.15, ink)


def triplet_mark(canvas, book, x1, x2, top, ink):
    """The bracketed 3 over a group of triplets."""
    mid = (x1 + x2) / 2
    canvas.shape(outline(book, Label("3", "DM Sans", 700, 7, mid, top + 2.5)), ink)
    for a, b in ((x1, mid - 3.2), (mid + 3.2, x2)):
        canvas.line(a, top, b, top, ink, 0.9, "butt")
    canvas.line(x1, top - 0.45, x1, top + 2.2, ink, 0.9, "butt")
    canvas.line(x2, top - 0.45, x2, top + 2.2, ink, 0.9, "butt")


def speaker(canvas, x, y, ink, waves=2):
    """A loudspeaker 5 wide at (x, y) centre-left, with sound waves to its right."""
    canvas.shape(polygon([(x, y - 2.6), (x + 2.8, y - 2.6), (x + 6.2, y - 5.6), (x + 6.2, y + 5.6),
                          (x + 2.8, y + 2.6), (x, y + 2.6)]), ink)
    for i in range(waves):
        r = 3.6 + 3.2 * i
        canvas.path(path_data(arc(x + 6.2, y, r, -48, 48)), None, ink, 1.35)


def wheel_glyph(canvas, x, y, ink):
    """A small mod wheel: a rounded slot with three ridges, 7 x 14 from (x, y)."""
    canvas.path(path_data(rounded_rect(x, y, 7, 14, (2.5,) * 4)), None, ink, 1.2)
    for dy in (4.2, 7, 9.8):
        canvas.line(x + 2, y + dy, x + 5, y + dy, ink, 1.1)


def arrow_right(canvas, x1, x2, y, ink):
    canvas.line(x1, y, x2 - 1, y, ink, 1.3)
    canvas.path(f"M{x2 - 3.6} {y - 3}L{x2} {y}L{x2 - 3.6} {y + 3}", None, ink, 1.3)


def chevron(canvas, x, y, ink, pointing_left):
    """A filled triangle 5 wide and 7 tall, its tip at x."""
    tip, back = (x, x + 5) if pointing_left else (x, x - 5)
    canvas.shape(polygon([(tip, y), (back, y - 3.5), (back, y + 3.5)]), ink)
