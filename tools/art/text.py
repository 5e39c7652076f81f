"""Labels set as outlines: the renderer draws SVG text in a system font, so art never uses it."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Label:
    text: str
    family: str
    weight: int
    size: float
    x: float  # left edge of the ink, or its centre when centred
    baseline: float
    centred: bool = True
    spacing: float = 0  # letter spacing in percent of the size, as the design tool writes it


def _scaled(commands, scale, x0, baseline):
    out = []
    for op, *points in commands:
        out.append((op, *[(x0 + px * scale, baseline - py * scale) for px, py in points]))
    return out


def _ink_span(commands):
    xs = [p[0] for _, *points in commands for p in points]
    return (min(xs), max(xs)) if xs else (0, 0)


def outline(book, label, dx=0, dy=0):
    """The label's outline as path commands in the art's coordinates (y down)."""
    face = book.face(label.family, label.weight)
    scale = label.size / face.units
    spacing = label.spacing / 100 * face.units
    pen_x, previous, commands = 0, None, []
    for char in label.text:
        glyph = face.glyph(char)
        if previous is not None:
            pen_x += face.kern(previous, glyph) + spacing
        commands += face.outline(glyph, pen_x)
        pen_x += face.advance(glyph)
        previous = glyph
    left, right = _ink_span(commands)
    x0 = label.x - (left + right) / 2 * scale if label.centred else label.x - left * scale
    return _scaled(commands, scale, x0 + dx, label.baseline + dy)


def ink_box(book, label):
    """(x, y, width, height) of the label's ink across, and of its cap height up from the baseline."""
    face = book.face(label.family, label.weight)
    left, right = _ink_span(outline(book, label))
    cap = face.cap_height * label.size / face.units
    return (left, label.baseline - cap, right - left, cap)
