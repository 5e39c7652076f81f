"""The three glass panels. The small buttons placed over a panel are drawn by their own
elements, so the panel keeps those areas calm and only frames them."""

from colours import ACCENT, BLACK, WHITE
from controls import glass_card, switch
from geometry import SPEED_NAMES, UNIT_NAMES, relative, size
from lettering import draw_label
from states import TOGGLE
from svg import Canvas, sprite
from text import Label, outline

RADIUS = 12
CAPTION = ACCENT.a(0.5)


def _caption(canvas, book, text, x, baseline, centred=False, colour=CAPTION):
    canvas.shape(outline(book, Label(text, "Roboto", 400, 6.5, x, baseline, centred, 14)), colour)


def _title(canvas, book, name, state, dy):
    draw_label(canvas, book, name, ACCENT if state.on or state.hovered else ACCENT.a(0.78), dy)


def _lead_roll(canvas, state, dy):
    """A tiny piano roll: separate notes when off, notes held into each other when on."""
    lanes = [56 + dy, 68 + dy, 80 + dy, 92 + dy, 104 + dy]
    for y in lanes:
        canvas.line(18, y, 188, y, WHITE.a(0.05), 1, "butt")
    notes = [(22, 98 + dy), (62, 74 + dy), (100, 86 + dy), (138, 62 + dy)]
    for i, (x, y) in enumerate(notes):
        end = notes[i + 1][0] if i + 1 < len(notes) else 184
        length = end - x if state.on else 24
        if state.on:
            canvas.rect(x - 1.5, y - 1.5, length + 3, 9, ACCENT.a(0.14), 4.5)
        canvas.rect(x, y, length - (1 if state.on else 0), 6, ACCENT.a(0.9 if state.on else 0.38), 3)
        if state.on and i + 1 < len(notes):
            canvas.line(end - 1, y + 3, end - 1, notes[i + 1][1] + 3, ACCENT.a(0.5), 1, "butt")


def _toggle_panel(book, name, switch_y, contents):
    """A six-state panel: glass card, title and switch, then its own contents."""
    w, h = size(name)
    frames = []
    for index, state in enumerate(TOGGLE):
        canvas = Canvas(f"f{index}g")
        dy = glass_card(canvas, w, h, RADIUS, state)
        _title(canvas, book, name, state, dy)
        switch(canvas, w - 42, switch_y + dy, state)
        contents(canvas, state, dy)
        frames.append(canvas)
    return sprite(w, h, frames)


def synth_lead_mode(book):
    w, _ = size("synth_lead_mode")

    def contents(canvas, state, dy):
        _lead_roll(canvas, state, dy)
        text = "HOLDS UNTIL THE LAST KEY LIFTS" if state.on else "EACH NOTE ENDS WITH ITS KEY"
        _caption(canvas, book, text, w / 2, 132 + dy, True, ACCENT.a(0.75 if state.on else 0.5))

    return _toggle_panel(book, "synth_lead_mode", 17, contents)


def _walk_steps(canvas, state, dy):
    """Dots stepping up and down a scale, joined by a thin line."""
    steps = [4, 3, 5, 4, 6, 5, 7, 6, 8, 7, 9]
    xs = [24 + i * 20.5 for i in range(len(steps))]
    ys = [78 + dy - s * 3.4 for s in steps]
    line = ACCENT.a(0.4 if state.on else 0.16)
    for (x1, y1), (x2, y2) in zip(zip(xs, ys), zip(xs[1:], ys[1:])):
        canvas.line(x1, y1, x2, y2, line, 1)
    for i, (x, y) in enumerate(zip(xs, ys)):
        if state.on:
            canvas.circle(x, y, 4.2, ACCENT.a(0.12 + 0.1 * (i == len(xs) - 1)))
        canvas.circle(x, y, 2.2, ACCENT.a(0.95 if state.on else 0.35))


def auto_walk(book):
    w, _ = size("auto_walk")
    speed_x, speed_y, _, _ = relative(SPEED_NAMES[0], "auto_walk")
    unit_x, unit_y, _, _ = relative(UNIT_NAMES[0], "auto_walk")

    def contents(canvas, state, dy):
        _walk_steps(canvas, state, dy)
        # captions and rules stay put: the buttons they label do not sink with the panel
        _caption(canvas, book, "NOTE LENGTH", speed_x + 2, speed_y - 5)
        _caption(canvas, book, "FEEL", unit_x + 2, unit_y - 3.5)
        canvas.line(unit_x + 20, unit_y - 5.7, w - unit_x, unit_y - 5.7, WHITE.a(0.06), 1, "butt")
        canvas.line(speed_x + 48, speed_y - 7.2, w - speed_x, speed_y - 7.2, WHITE.a(0.06), 1, "butt")

    return _toggle_panel(book, "auto_walk", 18, contents)


def _value_slot(canvas):
    """The recess the minus, value and plus controls sit in."""
    left, top, _, _ = relative("transpose_dec", "transpose")
    right_x, _, right_w, bottom_h = relative("transpose_inc", "transpose")
    pad = 2
    canvas.rect(left - pad, top - pad, right_x + right_w - left + 2 * pad, bottom_h + 2 * pad,
                BLACK.a(0.45), 8, WHITE.a(0.1), 1)


def _semitone_ruler(canvas, book):
    left, right, y = 22, 201, 76
    step = (right - left) / 48
    canvas.line(left, y, right, y, ACCENT.a(0.25), 1, "butt")
    for i in range(49):
        x = left + i * step
        major = i % 12 == 0
        canvas.line(x, y - (5 if major else 2.5), x, y, ACCENT.a(0.6 if i == 24 else 0.4 if major else 0.18),
                    1, "butt")
        if major:
            value = i - 24
            text = f"{value:+d}" if value else "0"
            _caption(canvas, book, text.replace("-", "\u2212"), x, y + 11, True)
    _caption(canvas, book, "SEMITONES", (left + right) / 2, 118, True, ACCENT.a(0.35))


def transpose(book):
    w, h = size("transpose")
    canvas = Canvas("f0g")
    glass_card(canvas, w, h, RADIUS, TOGGLE[0])
    _title(canvas, book, "transpose", TOGGLE[0], 0)
    _value_slot(canvas)
    _semitone_ruler(canvas, book)
    return sprite(w, h, [canvas])


def files(book):
    return {
        "synth_lead_mode.svg": synth_lead_mode(book),
        "auto_walk.svg": auto_walk(book),
        "transpose.svg": transpose(book),
    }
