"""background.png: the canvas at twice its size, with the title and the beds of the keyboard
and wheels. Everything else sits on top as sprites."""

import io

import cairo

from colours import ACCENT, BLACK, WHITE, Colour
from geometry import CANVAS_H, CANVAS_W, RECTS
from labels import label
from paint import gradient, rgba, rounded
from text import Label, outline

SCALE = 2
GRADIENT_TOP, GRADIENT_BOTTOM = Colour("#222240"), Colour("#12121f")
BED = (8, 282, 776, 100)
BED_DIVIDER_X = 57
STAFF_TOP, STAFF_GAP = 232, 7


def _trace(ctx, commands):
    """Path commands (as the SVG art uses them) into a cairo path."""
    for op, *points in commands:
        if op == "M":
            ctx.move_to(*points[0])
        elif op == "L":
            ctx.line_to(*points[0])
        elif op == "Q":
            (qx, qy), (x, y) = points
            x0, y0 = ctx.get_current_point()
            ctx.curve_to(x0 + 2 / 3 * (qx - x0), y0 + 2 / 3 * (qy - y0),
                         x + 2 / 3 * (qx - x), y + 2 / 3 * (qy - y), x, y)
        elif op == "C":
            ctx.curve_to(*points[0], *points[1], *points[2])
        else:
            ctx.close_path()


def _backdrop(ctx):
    ctx.rectangle(0, 0, CANVAS_W, CANVAS_H)
    ctx.set_source(gradient(cairo.LinearGradient(0, 0, 0, CANVAS_H), [(0, GRADIENT_TOP), (1, GRADIENT_BOTTOM)]))
    ctx.fill()
    glow = cairo.RadialGradient(CANVAS_W / 2, -40, 0, CANVAS_W / 2, -40, 460)
    ctx.rectangle(0, 0, CANVAS_W, CANVAS_H)
    ctx.set_source(gradient(glow, [(0, ACCENT.a(0.07)), (1, ACCENT.a(0))]))
    ctx.fill()
    vignette = cairo.RadialGradient(CANVAS_W / 2, CANVAS_H / 2, 200, CANVAS_W / 2, CANVAS_H / 2, 560)
    ctx.rectangle(0, 0, CANVAS_W, CANVAS_H)
    ctx.set_source(gradient(vignette, [(0, BLACK.a(0)), (1, BLACK.a(0.4))]))
    ctx.fill()


def _dot_grid(ctx):
    rgba(ctx, WHITE.a(0.045))
    for y in range(10, CANVAS_H, 16):
        for x in range(8, CANVAS_W, 16):
            ctx.arc(x, y, 0.6, 0, 6.2832)
            ctx.fill()


def _staff(ctx):
    """Five faint staff lines across the canvas, fading out at both ends."""
    fade = cairo.LinearGradient(0, 0, CANVAS_W, 0)
    ctx.set_source(gradient(fade, [(0, WHITE.a(0)), (0.25, WHITE.a(0.06)), (0.75, WHITE.a(0.06)), (1, WHITE.a(0))]))
    ctx.set_line_width(0.75)
    for i in range(5):
        y = STAFF_TOP + i * STAFF_GAP + 0.375
        ctx.move_to(0, y)
        ctx.line_to(CANVAS_W, y)
    ctx.stroke()


def _title(ctx, book):
    _trace(ctx, outline(book, label("background")))
    path = ctx.copy_path()
    for width, alpha in ((7, 0.025), (4.5, 0.04), (2.5, 0.07)):
        ctx.new_path()
        ctx.append_path(path)
        ctx.set_line_width(width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, ACCENT.a(alpha))
        ctx.stroke()
    ctx.append_path(path)
    rgba(ctx, ACCENT)
    ctx.fill()
    x, y, w, h = RECTS["title"]
    rule = cairo.LinearGradient(x + 40, 0, x + w - 40, 0)
    ctx.set_source(gradient(rule, [(0, ACCENT.a(0)), (0.5, ACCENT.a(0.45)), (1, ACCENT.a(0))]))
    ctx.rectangle(x + 40, y + h + 3, w - 80, 0.75)
    ctx.fill()


def _bed(ctx, book):
    """The recessed case the wheels and the keyboard sit in."""
    x, y, w, h = BED
    for grow, alpha in ((3, 0.08), (2, 0.1), (1, 0.14)):
        rounded(ctx, x - grow, y - grow + 1, w + 2 * grow, h + 2 * grow, 10 + grow)
        rgba(ctx, BLACK.a(alpha))
        ctx.fill()
    rounded(ctx, x, y, w, h, 10)
    ctx.set_source(gradient(cairo.LinearGradient(0, y, 0, y + h), [(0, Colour("#0a0a13")), (1, Colour("#13131f"))]))
    ctx.fill_preserve()
    ctx.set_source(gradient(cairo.LinearGradient(0, y, 0, y + 14), [(0, BLACK.a(0.5)), (1, BLACK.a(0))]))
    ctx.fill_preserve()
    ctx.set_line_width(1)
    rgba(ctx, WHITE.a(0.08))
    ctx.stroke()
    rgba(ctx, WHITE.a(0.06))
    ctx.rectangle(BED_DIVIDER_X, y + 8, 1, h - 16)
    ctx.fill()
    keys_x, keys_y, keys_w, _ = RECTS["keyboard"]
    rgba(ctx, ACCENT.a(0.12))
    ctx.rectangle(keys_x - 2, keys_y - 2.5, keys_w + 4, 1)
    ctx.fill()
    for name, text in (("pitchwheel", "PB"), ("modwheel", "MW")):
        wx, wy, ww, _ = RECTS[name]
        _trace(ctx, outline(book, Label(text, "DM Sans", 700, 6.5, wx + ww / 2, wy - 6, True, 10)))
        rgba(ctx, ACCENT.a(0.5))
        ctx.fill()


def render(book):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, CANVAS_W * SCALE, CANVAS_H * SCALE)
    ctx = cairo.Context(surface)
    ctx.scale(SCALE, SCALE)
    _backdrop(ctx)
    _dot_grid(ctx)
    _staff(ctx)
    _title(ctx, book)
    _bed(ctx, book)
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()
