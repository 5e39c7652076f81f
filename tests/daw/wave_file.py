"""Reading the floating-point WAV files Ardour exports."""

import array
import struct
from pathlib import Path

IEEE_FLOAT = 3


def read_channel(path, channel):
    """The samples of one channel of a 32-bit float WAV file."""
    data = Path(path).read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is no WAV file")
    position, channels = 12, None
    while position + 8 <= len(data):
        chunk, size = data[position:position + 4], struct.unpack("<I", data[position + 4:position + 8])[0]
        body = data[position + 8:position + 8 + size]
        if chunk == b"fmt ":
            encoding, channels, _, _, _, bits = struct.unpack("<HHIIHH", body[:16])
            if encoding != IEEE_FLOAT or bits != 32:
                raise ValueError(f"{path} holds no 32-bit float samples")
        elif chunk == b"data" and channels:
            samples = array.array("f")
            samples.frombytes(body[:len(body) - len(body) % 4])
            return samples[channel::channels]
        position += 8 + size + (size & 1)
    raise ValueError(f"{path} has no samples")


def sound_starts(samples, silence_before_start):
    """The indices where sound starts after at least the given number of silent samples, the rule
    the test probe in scripts/ applies inside Ardour."""
    starts, quiet = [], silence_before_start
    for index, sample in enumerate(samples):
        if sample != 0.0:
            if quiet >= silence_before_start:
                starts.append(index)
            quiet = 0
        else:
            quiet += 1
    return starts
