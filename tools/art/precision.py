"""Numbers as the layout document stores them: single precision, written exactly."""

import struct


def f32(value):
    """The float32 nearest to value, as an int when whole, else as the exact double.

    json writes a double with the shortest text that reads back as the same double, so a
    reader that converts it to float gets exactly this float32 again.
    """
    single = struct.unpack("<f", struct.pack("<f", value))[0]
    return int(single) if single.is_integer() else single
