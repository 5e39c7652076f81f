#!/usr/bin/python3
"""The app icon, in the plug-in's colours: a night-blue tile with a faint staff and keys walking
up it from the green anchor. Written as PNG files into a hicolor icon tree:

    /usr/bin/python3 tools/art/app_icon.py --out ICONS --name zorbanel

writes ICONS/<n>x<n>/apps/zorbanel.png for every size desktops ask for;

    /usr/bin/python3 tools/art/app_icon.py --ico zorbanel.ico

writes a Windows icon of the sizes Windows asks for.
"""

import argparse
import io
import os
import struct

import cairo

from background import GRADIENT_BOTTOM, GRADIENT_TOP
from colours import ACCENT, BLACK, NIGHT, WHITE, Colour
from paint import gradient, rgba, rounded, tilted_ellipse

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WINDOWS_SIZES = (16, 24, 32, 48, 256)
UNITS = 64  # the icon is drawn on a 64 x 64 grid and scaled to each size
ANCHOR_TOP, ANCHOR_BOTTOM = Colour("#6ff0a0"), Colour("#1fb45a")
STAFF_TOP, STAFF_GAP = 19, 7
# Note heads from the anchor up: each walked key lands a step higher on the staff.
NOTES = ((15, 47), (26.5, 40), (38, 33), (49.5, 26))
DETAILED_FROM = 32  # smaller icons drop the staff, which would only blur


def _tile(ctx):
    rounded(ctx, 3, 3, 58, 58, 13)
    ctx.set_source(gradient(cairo.LinearGradient(0, 3, 0, 61), [(0, GRADIENT_TOP), (1, GRADIENT_BOTTOM)]))
    ctx.fill_preserve()
    glow = cairo.RadialGradient(32, 0, 0, 32, 0, 46)
    ctx.set_source(gradient(glow, [(0, ACCENT.a(0.16)), (1, ACCENT.a(0))]))
    ctx.fill_preserve()
    ctx.set_line_width(1)
    rgba(ctx, WHITE.a(0.12))
    ctx.stroke()


def _staff(ctx):
    rgba(ctx, WHITE.a(0.1))
    for i in range(5):
        ctx.rectangle(9, STAFF_TOP + i * STAFF_GAP, 46, 0.8)
    ctx.fill()


def _walk(ctx):
    """The path the walk takes, faint behind the notes."""
    ctx.move_to(*NOTES[0])
    for x, y in NOTES[1:]:
        ctx.line_to(x, y)
    ctx.set_line_width(2.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    rgba(ctx, ACCENT.a(0.35))
    ctx.stroke()


def _note(ctx, x, y, fill, glow):
    for grow, alpha in ((2.6, 0.08), (1.4, 0.16)):
        tilted_ellipse(ctx, x, y, 5.4 + grow, 4 + grow, -22)
        rgba(ctx, glow.a(alpha))
        ctx.fill()
    tilted_ellipse(ctx, x, y, 5.4, 4, -22)
    ctx.set_source(fill)
    ctx.fill_preserve()
    ctx.set_line_width(1.1)
    rgba(ctx, NIGHT)
    ctx.stroke()


def _notes(ctx):
    (ax, ay), *walked = NOTES
    _note(ctx, ax, ay, gradient(cairo.LinearGradient(0, ay - 5, 0, ay + 5), [(0, ANCHOR_TOP), (1, ANCHOR_BOTTOM)]),
          ANCHOR_TOP)
    for i, (x, y) in enumerate(walked):
        # Each step brighter than the last: the walk leads the eye upwards.
        shade = ACCENT.mix(Colour("#8f9a74"), 0.45 * (len(walked) - 1 - i) / (len(walked) - 1))
        _note(ctx, x, y, gradient(cairo.LinearGradient(0, y - 5, 0, y + 5), [(0, shade), (1, shade.mix(BLACK, 0.15))]),
              ACCENT)


def render(size):
    """The icon as PNG bytes, size x size pixels."""
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    ctx = cairo.Context(surface)
    ctx.scale(size / UNITS, size / UNITS)
    _tile(ctx)
    if size >= DETAILED_FROM:
        _staff(ctx)
    _walk(ctx)
    _notes(ctx)
    out = io.BytesIO()
    surface.write_to_png(out)
    return out.getvalue()


def windows_icon():
    """An .ico file holding a PNG image of each Windows size (Windows Vista and later read PNG
    entries): a header, a directory entry per image, then the images."""
    images = [render(size) for size in WINDOWS_SIZES]
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries = b""
    for size, image in zip(WINDOWS_SIZES, images):
        side = size % 256  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return header + entries + b"".join(images)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", help="root of the hicolor icon tree to write")
    parser.add_argument("--name", help="icon name, as the desktop entry's Icon key")
    parser.add_argument("--ico", help="the Windows icon file to write")
    args = parser.parse_args()
    if args.ico is None and (args.out is None or args.name is None):
        parser.error("give --out and --name, or --ico")
    if args.ico is not None:
        with open(args.ico, "wb") as f:
            f.write(windows_icon())
    if args.out is not None:
        for size in SIZES:
            folder = os.path.join(args.out, f"{size}x{size}", "apps")
            os.makedirs(folder, exist_ok=True)
            with open(os.path.join(folder, args.name + ".png"), "wb") as f:
                f.write(render(size))


if __name__ == "__main__":
    main()
