"""figma-elements.json: the layout the editor is built from."""

import json

import keyboard_keys
from geometry import CANVAS_H, CANVAS_W, RECTS, SPEED_LABELS, SPEED_NAMES
from labels import text_block
from precision import f32

PANEL_SHADOW = {"color": "#000000", "alpha": 0.7, "offsetX": 0, "offsetY": 0, "blur": 32, "spread": 0}
BLACK_KEY_SHADOW = {"color": "#000000", "alpha": 0.35, "offsetX": 0, "offsetY": 4, "blur": 10, "spread": 0}
KEY_LABEL = {
    "color": "#000000",
    "fontSize": f32(10.406142234802246),
    "fontFamily": "DM Sans",
    "fontWeight": 700,
    "fontStyle": "Bold",
    "textAlignHorizontal": "LEFT",
    "letterSpacing": 8,
    "x": 4,
    "y": f32(53.018890380859375),
    "width": 0,
    "height": 14,
}


def _element(name, x, y, w, h, **keys):
    element = {"name": name, "x": x, "y": y, "width": w, "height": h, "isBg": False}
    element.update(keys)
    return element


def _placed(name, **keys):
    return _element(name, *RECTS[name], **keys)


def _sprite(book, name, frames, text, **keys):
    return _placed(name, numFrames=frames, imgFile=f"{name}.svg", textContent=text,
                   **keys, text=text_block(book, name))


def _panel(book, name, frames, text):
    return _sprite(book, name, frames, text, shadow=PANEL_SHADOW, backgroundBlur=4)


def _key(key):
    w, h = key["size"]
    common = {"numFrames": 2}
    if key["black"]:
        return _element(key["name"], key["x"], key["y"], w, h, **common,
                        imgFile="pno_key_playable_active_black.svg", shadow=BLACK_KEY_SHADOW)
    return _element(key["name"], key["x"], key["y"], w, h, **common,
                    imgFile="pno_key_playable_active_white.svg", textContent=key["label"],
                    dynamicText=True, text=KEY_LABEL)


def _transpose_value():
    style = {"color": "#2f2f2f", "fontSize": 13, "fontFamily": "DM Sans", "fontWeight": 700,
             "fontStyle": "Bold", "textAlignHorizontal": "CENTER"}
    return _placed("transpose_slider", textContent="0", dynamicText=True, vector=True,
                   visuals={"bg": "#f1ffcc", **style}, text={**style, "x": 0, "y": 7, "width": 41, "height": 9})


def elements(book):
    background = _placed("background", imgFile="background.png", textContent="ZORBANEL",
                         text=text_block(book, "background"))
    background["isBg"] = True
    background["children"] = [_sprite(book, "walk_down", 3, "WALK DOWN"),
                              _sprite(book, "walk_up", 3, "WALK UP")]
    speeds = [_sprite(book, name, 6, text) for name, text in reversed(list(zip(SPEED_NAMES, SPEED_LABELS)))]
    return [
        background,
        _placed("keyboard", children=[_key(k) for k in keyboard_keys.keys()]),
        _placed("modwheel", numFrames=128, imgFile="modwheel.svg"),
        _placed("pitchwheel", numFrames=128, imgFile="pitchwheel.svg"),
        _panel(book, "synth_lead_mode", 6, "Synth Lead Mode"),
        _panel(book, "auto_walk", 6, "Auto Walk"),
        _sprite(book, "straight", 6, "STRAIGHT"),
        _sprite(book, "dotted", 6, "DOTTED"),
        _sprite(book, "triplet", 6, "TRIPLET"),
        *speeds,
        _sprite(book, "mw_to_vel", 6, "VEL"),
        _panel(book, "transpose", 1, "Transpose"),
        _sprite(book, "transpose_dec", 3, "-"),
        _transpose_value(),
        _sprite(book, "transpose_inc", 3, "+"),
        _placed("title"),
        _sprite(book, "test_tone", 6, "Test Tone"),
    ]


def document(book):
    layout = {"width": CANVAS_W, "height": CANVAS_H, "elements": elements(book)}
    return json.dumps(layout, indent=2, ensure_ascii=False) + "\n"
