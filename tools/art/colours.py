"""Colours of the art, with their alpha kept separately as SVG and cairo want it."""

from dataclasses import dataclass


@dataclass(frozen=True)
class Colour:
    hex: str
    alpha: float = 1.0

    def a(self, alpha):
        return Colour(self.hex, self.alpha * alpha)

    @property
    def rgb(self):
        return tuple(int(self.hex[i:i + 2], 16) / 255 for i in (1, 3, 5))

    def mix(self, other, t):
        """Blend towards other by t (0 keeps this colour), alpha kept."""
        channels = [a + (b - a) * t for a, b in zip(self.rgb, other.rgb)]
        return Colour("#" + "".join(f"{round(c * 255):02x}" for c in channels), self.alpha)


ACCENT = Colour("#f1ffcc")
DARK_TEXT = Colour("#2f2f2f")
NIGHT = Colour("#1a1a2e")
BLACK = Colour("#000000")
WHITE = Colour("#ffffff")
