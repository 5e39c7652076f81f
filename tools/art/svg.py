"""A small SVG writer for sprite art, limited to what the plug-in's SVG renderer draws.

Every shape names its own fill (frames are written with fill "none", which children inherit),
opacity goes on each shape, never on a group, and gradients use user-space coordinates.
"""

from dataclasses import dataclass

from colours import Colour


def num(value):
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def _attrs(attrs):
    return "".join(f' {k}="{v}"' for k, v in attrs.items() if v is not None)


def path_data(commands):
    parts = []
    for op, *points in commands:
        parts.append(op + " ".join(f"{num(x)} {num(y)}" for x, y in points))
    return "".join(parts)


@dataclass(frozen=True)
class Gradient:
    url: str


class Canvas:
    """The contents of one frame: its gradient definitions and its shapes, in drawing order."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.defs = []
        self.body = []

    def _id(self):
        return f"{self.prefix}{len(self.defs)}"

    @staticmethod
    def _stops(stops):
        return "".join(
            f'<stop offset="{num(offset)}" stop-color="{c.hex}"'
            + (f' stop-opacity="{num(c.alpha)}"' if c.alpha < 1 else "") + "/>"
            for offset, c in stops)

    def vertical(self, y1, y2, stops):
        """A top-to-bottom gradient between two heights of the frame."""
        ident = self._id()
        self.defs.append(f'<linearGradient id="{ident}" gradientUnits="userSpaceOnUse" x1="0" y1="{num(y1)}" '
                         f'x2="0" y2="{num(y2)}">{self._stops(stops)}</linearGradient>')
        return Gradient(f"url(#{ident})")

    @staticmethod
    def _paint(kind, paint):
        if paint is None:
            return {kind: "none"}
        if isinstance(paint, Gradient):
            return {kind: paint.url}
        assert isinstance(paint, Colour)
        return {kind: paint.hex, f"{kind}-opacity": num(paint.alpha) if paint.alpha < 1 else None}

    def _shape(self, tag, geometry, fill, stroke, width, extra=None):
        attrs = dict(geometry)
        attrs.update(self._paint("fill", fill))
        if stroke is not None:
            attrs.update(self._paint("stroke", stroke))
            attrs["stroke-width"] = num(width)
            attrs.update(extra or {})
        self.body.append(f"<{tag}{_attrs(attrs)}/>")

    def rect(self, x, y, w, h, fill, radius=0, stroke=None, width=1):
        geometry = {"x": num(x), "y": num(y), "width": num(w), "height": num(h)}
        if radius > 0:
            geometry.update(rx=num(radius), ry=num(radius))
        self._shape("rect", geometry, fill, stroke, width)

    def circle(self, cx, cy, r, fill, stroke=None, width=1):
        self._shape("circle", {"cx": num(cx), "cy": num(cy), "r": num(r)}, fill, stroke, width)

    def path(self, d, fill, stroke=None, width=1, cap="round"):
        self._shape("path", {"d": d}, fill, stroke, width, {"stroke-linecap": cap, "stroke-linejoin": "round"})

    def line(self, x1, y1, x2, y2, stroke, width=1, cap="round"):
        self.path(f"M{num(x1)} {num(y1)}L{num(x2)} {num(y2)}", None, stroke, width, cap)

    def shape(self, commands, fill):
        self.path(path_data(commands), fill)

    def markup(self):
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return defs + "".join(self.body)


def _frame(index, w, h, canvas):
    return (f'<svg x="0" y="{num(index * h)}" width="{num(w)}" height="{num(h)}" '
            f'viewBox="0 0 {num(w)} {num(h)}" fill="none">{canvas.markup()}</svg>')


HEADER = '<?xml version="1.0" encoding="UTF-8"?>\n'
NAMESPACE = 'xmlns="http://www.w3.org/2000/svg"'


def sprite(w, h, canvases):
    """A multi-frame sprite: one nested svg per frame, stacked top to bottom."""
    total = h * len(canvases)
    frames = "\n".join(_frame(i, w, h, c) for i, c in enumerate(canvases))
    return (f'{HEADER}<svg {NAMESPACE} width="{num(w)}" height="{num(total)}" '
            f'viewBox="0 0 {num(w)} {num(total)}">\n{frames}\n</svg>\n')


def picture(w, h, canvas):
    """A plain one-picture SVG."""
    return (f'{HEADER}<svg {NAMESPACE} width="{num(w)}" height="{num(h)}" viewBox="0 0 {num(w)} {num(h)}">'
            f'{canvas.markup()}</svg>\n')
