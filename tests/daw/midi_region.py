"""Puts a MIDI region into a saved Ardour session the way an import of a MIDI file would: the
file in the session's MIDI folder, a source for it, and a region on the track's playlist.
Ardour's Lua interpreter has no MIDI import without its editor."""

import struct
import xml.etree.ElementTree as ElementTree
from pathlib import Path

TICKS_PER_BEAT = 1920  # Ardour's own resolution of musical time


def _variable_length(value):
    data = [value & 0x7F]
    value >>= 7
    while value:
        data.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(data)


def write_smf(path, events):
    """A format 0 Standard MIDI File of (tick, message bytes) events."""
    track = b""
    last = 0
    for tick, message in sorted(events, key=lambda e: e[0]):
        track += _variable_length(tick - last) + bytes(message)
        last = tick
    track += b"\x00\xff\x2f\x00"
    header = b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS_PER_BEAT)
    Path(path).write_bytes(header + b"MTrk" + struct.pack(">I", len(track)) + track)


class SessionFile:
    """The session's XML document, edited in place."""

    def __init__(self, folder, name):
        self.path = Path(folder) / f"{name}.ardour"
        self.name = name
        self.tree = ElementTree.parse(self.path)
        self.root = self.tree.getroot()

    def _new_id(self):
        counter = int(self.root.get("id-counter"))
        self.root.set("id-counter", str(counter + 1))
        return str(counter)

    def set_tempo(self, beats_per_minute):
        tempo = self.root.find("TempoMap/Tempos/Tempo")
        tempo.set("npm", str(beats_per_minute))
        tempo.set("enpm", str(beats_per_minute))

    def set_session_range(self, sample_rate, end_sample):
        # Audio time is counted in the session's superclock.
        superclocks_per_second = int(self.root.find("TempoMap").get("superclocks-per-second"))
        end = f"a{end_sample * superclocks_per_second // sample_rate}"
        locations = self.root.find("Locations")
        for location in locations.findall("Location"):
            if "IsSessionRange" in location.get("flags"):
                location.set("start", "a0")
                location.set("end", end)
                return
        ElementTree.SubElement(locations, "Location", {
            "id": self._new_id(), "name": "session", "start": "a0", "end": end,
            "flags": "IsSessionRange", "locked": "0", "timestamp": "0", "cue": "0"})

    def add_midi_region(self, track_name, file_name, events, length_ticks):
        """Writes the events as a MIDI file and places a region of it at the session start."""
        # Ardour keeps one media folder per session and refuses a session with more.
        (media,) = (self.path.parent / "interchange").iterdir()
        midi_folder = media / "midifiles"
        write_smf(midi_folder / file_name, events)

        source_id = self._new_id()
        ElementTree.SubElement(self.root.find("Sources"), "Source", {
            "name": file_name, "type": "midi", "flags": "Writable,CanRename", "id": source_id,
            "natural-position": "b0", "origin": ""})

        region = {
            "name": Path(file_name).stem, "muted": "0", "opaque": "1", "locked": "0",
            "video-locked": "0", "automatic": "1", "whole-file": "1", "import": "1",
            "external": "0", "sync-marked": "0", "left-of-split": "0", "right-of-split": "0",
            "hidden": "0", "position-locked": "0", "valid-transients": "0", "start": "b0",
            "length": f"b{length_ticks}@b0", "sync-position": "b0", "ancestral-start": "b0",
            "ancestral-length": "b0@b0", "stretch": "1", "shift": "1", "layering-index": "0",
            "tags": "", "contents": "0", "type": "midi", "first-edit": "nothing",
            "source-0": source_id, "master-source-0": source_id}
        ElementTree.SubElement(self.root.find("Regions"), "Region", dict(region, id=self._new_id()))

        playlist = next(p for p in self.root.iter("Playlist") if p.get("name") == track_name)
        ElementTree.SubElement(playlist, "Region", {
            **region, "id": self._new_id(), "name": region["name"] + ".1", "automatic": "0", "whole-file": "0"})

    def save(self):
        self.tree.write(self.path, encoding="UTF-8", xml_declaration=True)
