"""Small cairo helpers shared by the raster art (the background and the app icon)."""

import math


def rgba(ctx, colour):
    ctx.set_source_rgba(*colour.rgb, colour.alpha)


def gradient(pattern, stops):
    for offset, colour in stops:
        pattern.add_color_stop_rgba(offset, *colour.rgb, colour.alpha)
    return pattern


def rounded(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -1.5708, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, 1.5708)
    ctx.arc(x + r, y + h - r, r, 1.5708, 3.14159)
    ctx.arc(x + r, y + r, r, 3.14159, 4.71239)
    ctx.close_path()


def tilted_ellipse(ctx, cx, cy, rx, ry, angle_degrees):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(math.radians(angle_degrees))
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
