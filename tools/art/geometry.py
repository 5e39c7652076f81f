"""Where every element sits on the 800 x 414 canvas; the art and the layout document share it."""

from precision import f32

CANVAS_W, CANVAS_H = 800, 414

# Columns of the auto-walk panel's buttons, measured from the design tool's grid.
BUTTON_COLUMN = 0.857177734375


def rect(x, y, w, h):
    return (f32(x), f32(y), w, h)


# name -> (x, y, width, height) in the parent's coordinates
RECTS = {
    "background": rect(0, 0, CANVAS_W, CANVAS_H),
    "walk_down": rect(292, 385, 96, 19),
    "walk_up": rect(414, 385, 96, 19),
    "keyboard": rect(63, 304, 715, 74),
    "modwheel": rect(35, 313, 16, 60),
    "pitchwheel": rect(15, 313, 16, 60),
    "synth_lead_mode": rect(31, 72, 206, 154),
    "auto_walk": rect(265, 72, 253, 195),
    "straight": rect(290 + BUTTON_COLUMN, 199, 64, 55),
    "dotted": rect(358 + BUTTON_COLUMN, 199, 64, 55),
    "triplet": rect(426 + BUTTON_COLUMN, 199, 64, 55),
    "speed_32nd": rect(465 + BUTTON_COLUMN, 164, 34, 23),
    "speed_16th": rect(428 + BUTTON_COLUMN, 164, 34, 23),
    "speed_8th": rect(391 + BUTTON_COLUMN, 164, 34, 23),
    "speed_quarter": rect(354 + BUTTON_COLUMN, 164, 34, 23),
    "speed_half": rect(317 + BUTTON_COLUMN, 164, 34, 23),
    "speed_whole": rect(280 + BUTTON_COLUMN, 164, 34, 23),
    "mw_to_vel": rect(281, 84, 64, 27),
    "transpose": rect(546, 72, 223, 133),
    "transpose_dec": rect(662, 88, 19, 23),
    "transpose_slider": rect(682, 88, 41, 23),
    "transpose_inc": rect(724, 88, 19, 23),
    "title": rect(287, 22, 227, 27),
    "test_tone": rect(29, 20, 140, 34),
}

SPEED_NAMES = ["speed_whole", "speed_half", "speed_quarter", "speed_8th", "speed_16th", "speed_32nd"]
SPEED_LABELS = ["1/1", "1/2", "1/4", "1/8", "1/16", "1/32"]
UNIT_NAMES = ["straight", "dotted", "triplet"]


def size(name):
    _, _, w, h = RECTS[name]
    return w, h


def relative(child, parent):
    """child's rectangle in parent's coordinates (both top-level on the canvas)."""
    cx, cy, w, h = RECTS[child]
    px, py, _, _ = RECTS[parent]
    return (cx - px, cy - py, w, h)
