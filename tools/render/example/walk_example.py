#!/usr/bin/env python3
"""Shows what Zorbanel does without a display: walks the bundled phrase through zorbanel-render
with a named scale and the auto walk, writes the walked MIDI and its test tone, and says what
went in, what came out and where the files are.

    walk_example.py ZORBANEL_RENDER OUTPUT_FOLDER
"""

import pathlib
import subprocess
import sys

PHRASE = pathlib.Path(__file__).resolve().parent / "phrase.mid"
SCALE = "D dorian"
AUTO_WALK = "8"
NOTE_NAMES = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]


def read_vlq(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if byte < 0x80:
            return value, at


def note_ons(path):
    """The note numbers of every note-on of a Standard MIDI File, all tracks, in file order."""
    data = path.read_bytes()
    notes = []
    at = 14  # after the header chunk
    while at + 8 <= len(data):
        length = int.from_bytes(data[at + 4:at + 8], "big")
        chunk_end = at + 8 + length
        if data[at:at + 4] == b"MTrk":
            at += 8
            status = 0
            while at < chunk_end:
                _, at = read_vlq(data, at)
                if data[at] >= 0x80:
                    status = data[at]
                    at += 1
                if status == 0xFF:
                    at += 1
                    size, at = read_vlq(data, at)
                    at += size
                elif status in (0xF0, 0xF7):
                    size, at = read_vlq(data, at)
                    at += size
                else:
                    kind = status & 0xF0
                    size = 1 if kind in (0xC0, 0xD0) else 2
                    if kind == 0x90 and data[at + 1] > 0:
                        notes.append(data[at])
                    at += size
        at = chunk_end
    return notes


def name(note):
    # Middle C (60) is C3, as on the plug-in's keyboard.
    return f"{NOTE_NAMES[note % 12]}{note // 12 - 2}"


def main():
    render, out_dir = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
    out_dir.mkdir(parents=True, exist_ok=True)
    walked, tone = out_dir / "walked.mid", out_dir / "walked.wav"

    subprocess.run([render, str(PHRASE), "-o", str(walked), "--wav", str(tone),
                    "--scale", SCALE, "--auto-walk", AUTO_WALK], check=True)

    played, sent = note_ons(PHRASE), note_ons(walked)
    print()
    print(f"Zorbanel walked the example phrase over {SCALE}, auto walk on every {AUTO_WALK}th note:")
    print(f"  notes in  ({len(played)}): {' '.join(name(n) for n in played)}")
    print(f"  notes out ({len(sent)}): {' '.join(name(n) for n in sent)}")
    print(f"  the phrase:     {PHRASE}")
    print(f"  walked MIDI:    {walked}")
    print(f"  its test tone:  {tone}")


if __name__ == "__main__":
    main()
