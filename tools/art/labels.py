"""Every label the art carries, placed in its element's coordinates.

The art draws them as outlines and the layout document describes the same ink as the
elements' text blocks, so the two can never disagree.
"""

import math

from geometry import SPEED_LABELS, SPEED_NAMES, size
from precision import f32
from text import Label, ink_box

LIGHT, DARK = "#f1ffcc", "#2f2f2f"


def _centred(name, text, font_size, baseline, family="DM Sans", weight=700, spacing=0):
    w, _ = size(name)
    return Label(text, family, weight, font_size, w / 2, baseline, True, spacing)


def _panel_title(text, left, baseline):
    return Label(text, "DM Sans", 700, 13, left, baseline, False)


def _unit(name, text):
    return _centred(name, text, 7.5, 47, spacing=8)


# name -> (label, text-block colour); the colour is the one the element's resting frame uses
LABELS = {
    "background": (Label("ZORBANEL", "DM Sans", 700, 24, 400.5, 44.5, True, 26), LIGHT),
    "walk_down": (Label("WALK DOWN", "Roboto", 700, 8.5, 26, 12.75, False, 12), LIGHT),
    "walk_up": (Label("WALK UP", "Roboto", 700, 8.5, 12, 12.75, False, 12), LIGHT),
    "synth_lead_mode": (_panel_title("Synth Lead Mode", 16, 29), LIGHT),
    "auto_walk": (_panel_title("Auto Walk", 96, 30), LIGHT),
    "transpose": (_panel_title("Transpose", 16, 32), LIGHT),
    "straight": (_unit("straight", "STRAIGHT"), LIGHT),
    "dotted": (_unit("dotted", "DOTTED"), LIGHT),
    "triplet": (_unit("triplet", "TRIPLET"), LIGHT),
    "mw_to_vel": (Label("VEL", "DM Sans", 700, 10, 38, 17, False, 6), LIGHT),
    # a true minus sign: the hyphen the element's text holds is too short beside the plus
    "transpose_dec": (_centred("transpose_dec", "\u2212", 14, 16.4, "Roboto"), DARK),
    "transpose_inc": (_centred("transpose_inc", "+", 14, 16.4, "Roboto"), DARK),
    "test_tone": (Label("Test Tone", "DM Sans", 700, f32(96 / 7), 50, 22, False), LIGHT),
}
LABELS.update({name: (_centred(name, text, 10, 15), LIGHT) for name, text in zip(SPEED_NAMES, SPEED_LABELS)})


def label(name):
    return LABELS[name][0]


def text_block(book, name):
    """The element's "text" block: the style of its label and the box of its ink."""
    style, colour = LABELS[name]
    x, y, w, h = ink_box(book, style)
    block = {
        "color": colour,
        "fontSize": f32(style.size),
        "fontFamily": style.family,
        "fontWeight": style.weight,
        "fontStyle": "Bold" if style.weight >= 700 else "Regular",
        "textAlignHorizontal": "CENTER" if style.centred else "LEFT",
    }
    if style.spacing:
        block["letterSpacing"] = f32(style.spacing)
    left = math.floor(x)
    block.update(x=left, y=round(y), width=math.ceil(x + w) - left, height=round(h))
    return block
