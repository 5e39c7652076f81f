"""theme.json: the pop-up menu's look, plus a record of the colours the code draws with.

Only "menu" and "fonts" are read; the other sections document values built into the code.
"""

import json

from background import GRADIENT_BOTTOM, GRADIENT_TOP
from sprite_keys import KEY_COLOURS


def _key_colours():
    """The resting colour of each key sprite set, named after its file."""
    colours = {}
    for (span, enabled), (white, black) in KEY_COLOURS.items():
        colours[f"{span}_{enabled}_white"] = white.hex
        colours[f"{span}_{enabled}_black"] = black.hex
    return colours


THEME = {
    "menu": {
        "bg": "#d4d4d4",
        "text": "#1d1d1f",
        "border": "#c2c1c1",
        "hoverBg": "rgba(0,122,255,0.35)",
        "selectedBg": "#007aff",
        "selectedText": "#ffffff",
        "itemHeight": 24,
        "headerHeight": 18,
        "separatorHeight": 9,
        "padding": 4,
        "leftPad": 24,
        "cornerRadius": 6,
        "shadowMargin": 8,
    },
    # No "menuHeaderSize" on purpose: menu headers are drawn at the size the reader gives a missing key.
    "fonts": {
        "menuSize": 12,
        "family": "DM Sans",
        "keyLabelSize": 10.406142234802246,
    },
    "keyboard": {
        "keyLabel": "#000000",
        "blackKeyShadow": "rgba(0,0,0,0.35)",
        "keySprites": _key_colours(),
    },
    "walkCursor": {
        "colour": "#64c8ff",
        "outerHaloAlpha": 38,
        "innerHaloAlpha": 76,
        "ring": "rgba(0,0,0,0.6)",
        "trail": "#64c8ff",
        "trailShadow": "#000000",
    },
    "anchor": {
        "tint": "#00ff00",
        "whiteKeyTintAlpha": "0x55",
        "blackKeyTintAlpha": "0x77",
    },
    "directionIndicator": {
        "overlay": "#F1FFCC",
        "alphaPerFlashLevel": 0.33,
    },
    "text": {
        "title": "#f1ffcc",
        "versionLabel": "#f1ffcc",
        "dark": "#2f2f2f",
        "light": "#f1ffcc",
    },
    "accents": {
        "primary": "#f1ffcc",
        "testToneGlow": "#f1ffcc",
        "cursor": "#64c8ff",
        "anchor": "#00ff00",
    },
    "background": {
        "window": "#1a1a2e",
        "gradientTop": GRADIENT_TOP.hex,
        "gradientBottom": GRADIENT_BOTTOM.hex,
    },
}


def document():
    return json.dumps(THEME, indent=2) + "\n"
