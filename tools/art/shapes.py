"""Path outlines the art is built from, as path commands (see svg.path_data)."""

import math

KAPPA = 0.5522847498


def rounded_rect(x, y, w, h, radii):
    """A rectangle with corner radii (top-left, top-right, bottom-right, bottom-left)."""
    tl, tr, br, bl = radii
    k = 1 - KAPPA
    return [
        ("M", (x + tl, y)),
        ("L", (x + w - tr, y)),
        ("C", (x + w - tr * k, y), (x + w, y + tr * k), (x + w, y + tr)),
        ("L", (x + w, y + h - br)),
        ("C", (x + w, y + h - br * k), (x + w - br * k, y + h), (x + w - br, y + h)),
        ("L", (x + bl, y + h)),
        ("C", (x + bl * k, y + h), (x, y + h - bl * k), (x, y + h - bl)),
        ("L", (x, y + tl)),
        ("C", (x, y + tl * k), (x + tl * k, y), (x + tl, y)),
        ("Z",),
    ]


def ellipse(cx, cy, rx, ry, angle_degrees=0.0):
    """An ellipse turned by angle (clockwise on screen) as four cubic arcs."""
    a = math.radians(angle_degrees)
    ux, uy = math.cos(a) * rx, math.sin(a) * rx
    vx, vy = -math.sin(a) * ry, math.cos(a) * ry

    def at(s, t):
        return (cx + ux * s + vx * t, cy + uy * s + vy * t)

    k = KAPPA
    return [
        ("M", at(1, 0)),
        ("C", at(1, k), at(k, 1), at(0, 1)),
        ("C", at(-k, 1), at(-1, k), at(-1, 0)),
        ("C", at(-1, -k), at(-k, -1), at(0, -1)),
        ("C", at(k, -1), at(1, -k), at(1, 0)),
        ("Z",),
    ]


def polygon(points):
    return [("M", points[0])] + [("L", p) for p in points[1:]] + [("Z",)]


def arc(cx, cy, r, start_degrees, end_degrees):
    """An open circular arc (angles clockwise from the positive x axis), at most 90 degrees."""
    a0, a1 = math.radians(start_degrees), math.radians(end_degrees)
    k = 4 / 3 * math.tan((a1 - a0) / 4)
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p3 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    c1 = (p0[0] - k * r * math.sin(a0), p0[1] + k * r * math.cos(a0))
    c2 = (p3[0] + k * r * math.sin(a1), p3[1] - k * r * math.cos(a1))
    return [("M", p0), ("C", c1, c2, p3)]
