"""The typefaces the art sets its labels in, read from the installed font files."""

import os

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

FILES = {
    ("DM Sans", 400): "DMSans-VariableFont_opsz,wght.ttf",
    ("DM Sans", 700): "DMSans-Bold.ttf",
    ("Roboto", 400): "Roboto-VariableFont_wdth,wght.ttf",
    ("Roboto", 700): "Roboto-Bold.ttf",
}


class _OutlinePen(BasePen):
    """Records a glyph as M/L/Q/C/Z commands in font units (components resolved)."""

    def __init__(self, glyph_set, dx):
        super().__init__(glyph_set)
        self.dx = dx
        self.commands = []

    def _p(self, pt):
        return (pt[0] + self.dx, pt[1])

    def _moveTo(self, pt):
        self.commands.append(("M", self._p(pt)))

    def _lineTo(self, pt):
        self.commands.append(("L", self._p(pt)))

    def _qCurveToOne(self, pt1, pt2):
        self.commands.append(("Q", self._p(pt1), self._p(pt2)))

    def _curveToOne(self, pt1, pt2, pt3):
        self.commands.append(("C", self._p(pt1), self._p(pt2), self._p(pt3)))

    def _closePath(self):
        self.commands.append(("Z",))


class Face:
    def __init__(self, path):
        self.font = TTFont(path)
        self.units = self.font["head"].unitsPerEm
        self.cap_height = self.font["OS/2"].sCapHeight
        self.cmap = self.font.getBestCmap()
        self.glyphs = self.font.getGlyphSet()
        self.metrics = self.font["hmtx"].metrics
        self._kern_tables = list(_kern_subtables(self.font))

    def glyph(self, char):
        return self.cmap[ord(char)]

    def advance(self, glyph):
        return self.metrics[glyph][0]

    def kern(self, left, right):
        total = 0
        for subtables in self._kern_tables:
            for sub in subtables:
                found = _pair_adjustment(sub, left, right)
                if found is not None:
                    total += found
                    break
        return total

    def outline(self, glyph, dx):
        pen = _OutlinePen(self.glyphs, dx)
        self.glyphs[glyph].draw(pen)
        return pen.commands


def _kern_subtables(font):
    """Pair-positioning subtables of every lookup the "kern" feature uses, per lookup."""
    if "GPOS" not in font:
        return
    table = font["GPOS"].table
    indices = sorted({i for record in table.FeatureList.FeatureRecord if record.FeatureTag == "kern"
                      for i in record.Feature.LookupListIndex})
    for index in indices:
        lookup = table.LookupList.Lookup[index]
        subs = [s.ExtSubTable if lookup.LookupType == 9 else s for s in lookup.SubTable]
        yield [s for s in subs if getattr(s, "LookupType", lookup.LookupType) == 2]


def _x_advance(value):
    return getattr(value, "XAdvance", 0) if value is not None else 0


def _pair_adjustment(sub, left, right):
    """The subtable's x-advance adjustment for the pair, or None when it does not cover it."""
    coverage = sub.Coverage.glyphs
    if left not in coverage:
        return None
    if sub.Format == 1:
        for record in sub.PairSet[coverage.index(left)].PairValueRecord:
            if record.SecondGlyph == right:
                return _x_advance(record.Value1)
        return None
    first = sub.ClassDef1.classDefs.get(left, 0)
    second = sub.ClassDef2.classDefs.get(right, 0)
    return _x_advance(sub.Class1Record[first].Class2Record[second].Value1)


class FontBook:
    def __init__(self, directory):
        self.directory = directory
        self._faces = {}

    def face(self, family, weight):
        key = (family, weight)
        if key not in self._faces:
            self._faces[key] = Face(os.path.join(self.directory, FILES[key]))
        return self._faces[key]
