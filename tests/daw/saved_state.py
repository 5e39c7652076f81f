"""The LV2's own saved state in an Ardour session: Ardour keeps each LV2 instance's state in a
Turtle file of the session's plugins/ folder, named from the session file; the framework's LV2
wrapper stores the plug-in's state there as one string, in the framework's own base-64 form."""

import re
import struct
import xml.etree.ElementTree as ElementTree
from pathlib import Path

# The framework's base-64 alphabet; the bits run from the lowest bit of the first byte up.
_ALPHABET = ".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+"
# The framework's mark before an XML document kept as binary, then the document's size.
_XML_MAGIC = 0x21324356


class StateUnreadable(Exception):
    pass


def _framework_base64(text):
    size, _, digits = text.partition(".")
    if not size.isdigit():
        raise StateUnreadable(f"no size before the state string: {text[:40]!r}")
    value = 0
    for position, digit in enumerate(digits):
        index = _ALPHABET.find(digit)
        if index < 0:
            raise StateUnreadable(f"{digit!r} is no digit of the state string")
        value |= index << (6 * position)
    return (value & ((1 << (8 * int(size))) - 1)).to_bytes(int(size), "little")


def _state_file(session_folder, name, plugin_uri):
    session = ElementTree.parse(Path(session_folder) / f"{name}.ardour").getroot()
    for processor in session.iter("Processor"):
        lv2 = processor.find("lv2")
        if processor.get("unique-id") == plugin_uri and lv2 is not None and lv2.get("state-dir"):
            return Path(session_folder) / "plugins" / processor.get("id") / lv2.get("state-dir") / "state.ttl"
    raise StateUnreadable(f"the session file names no saved state of {plugin_uri}")


def parameters(session_folder, name, plugin_uri):
    """The parameters in the plug-in's saved state: {ID: plain value}."""
    turtle = _state_file(session_folder, name, plugin_uri).read_text()
    found = re.search(r'StateString>?\s+"([^"]*)"', turtle)
    if not found:
        raise StateUnreadable("the saved state holds no state string")
    data = _framework_base64(found.group(1))
    magic, size = struct.unpack("<II", data[:8])
    if magic != _XML_MAGIC:
        raise StateUnreadable("the state string holds no XML document")
    state = ElementTree.fromstring(data[8:8 + size].rstrip(b"\0"))
    return {entry.get("id"): float(entry.get("value")) for entry in state.iter("PARAM")}
