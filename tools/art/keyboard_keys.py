"""The 72 keys of the on-screen keyboard: six octaves, in the layout document's child order."""

from precision import f32

OCTAVES = 6
OCTAVE_PITCH = 119.18856811523438
WHITE_PITCH = 17.03143310546875
WHITE_LETTERS = ["c", "d", "e", "f", "g", "a", "b"]
BLACK_OFFSETS = {
    "csharp": 10.349998474121094,
    "dsharp": 27.790000915527344,
    "fsharp": 61.589996337890625,
    "gsharp": 78.69000244140625,
    "asharp": 95.88999938964844,
}
WHITE_SIZE = (16, 70)
BLACK_SIZE = (12, 47)
WHITE_Y = 4
BLACK_Y = 0.871429443359375


def white_key(octave, index):
    letter = WHITE_LETTERS[index]
    return {
        "name": f"{letter}{octave}",
        "x": f32(octave * OCTAVE_PITCH + index * WHITE_PITCH),
        "y": WHITE_Y,
        "size": WHITE_SIZE,
        "black": False,
        "label": str(octave) if letter == "c" else "",
    }


def black_key(octave, prefix):
    return {
        "name": f"{prefix}{octave}",
        "x": f32(octave * OCTAVE_PITCH + BLACK_OFFSETS[prefix]),
        "y": f32(BLACK_Y),
        "size": BLACK_SIZE,
        "black": True,
        "label": "",
    }


def keys():
    """Highest octave first; in each, the white keys from the top down, then the black keys."""
    result = []
    for octave in reversed(range(OCTAVES)):
        result += [white_key(octave, i) for i in reversed(range(len(WHITE_LETTERS)))]
        result += [black_key(octave, p) for p in reversed(list(BLACK_OFFSETS))]
    return result
