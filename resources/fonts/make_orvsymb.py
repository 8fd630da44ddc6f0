#!/usr/bin/python3
"""Builds ORVSYMB.TTF, the program's symbol font "Orvak's Symbole".

The calendar draws the moon phases with the characters "0" to "3" in this face: new moon, first
quarter, full moon, last quarter. Dark parts of the moon are ink, lit parts are paper, as calendars
usually show them: the new moon a filled disc, the full moon a ring, the quarters a ring whose dark
half is filled (the first quarter is lit on the right, the last quarter on the left). A double
calendar cell joins two phases with "/", so the face has a slash; the space separates a symbol from
the text after it.

Every outline is computed here from circles and straight lines; nothing comes from another font.
The output is byte-for-byte the same on every run (fixed time stamps), and the file is kept in the
repository, so neither the build nor CI needs Python. Run with Debian's python3-fonttools:

    /usr/bin/python3 resources/fonts/make_orvsymb.py [output.ttf]
"""

import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

FAMILY = "Orvak's Symbole"
PS_NAME = "OrvaksSymbole"
VERSION = 1.0

UNITS_PER_EM = 2048
# Line metrics of the common sans faces, so that a symbol mixed into a line of text neither
# widens nor shifts the line.
ASCENT = 1854
DESCENT = 434
LINE_GAP = 67
CAP_HEIGHT = 1409

# The moon: a disc standing on the baseline, as high as the capitals.
MOON_RADIUS = CAP_HEIGHT / 2
MOON_CENTRE_Y = CAP_HEIGHT / 2
MOON_SIDE_BEARING = 128
MOON_ADVANCE = round(2 * MOON_RADIUS + 2 * MOON_SIDE_BEARING)
MOON_CENTRE_X = MOON_ADVANCE / 2
# The ring of the lit moon: thick enough to stay visible at small calendar sizes.
RING_WIDTH = 150
INNER_RADIUS = MOON_RADIUS - RING_WIDTH

SPACE_ADVANCE = 569
SLASH_ADVANCE = 569
SLASH_STEM = 150

# A quarter circle is drawn as two quadratic segments of 45 degrees each; the control point of a
# segment lies on the bisecting ray at radius / cos(22.5 degrees).
SEGMENT_DEGREES = 45


def _point(cx, cy, radius, degrees):
    angle = math.radians(degrees)
    return (round(cx + radius * math.cos(angle)), round(cy + radius * math.sin(angle)))


def _arc(pen, cx, cy, radius, start, end):
    """Draws from the current point (at angle start) along the circle to angle end."""
    step = SEGMENT_DEGREES if end > start else -SEGMENT_DEGREES
    control_radius = radius / math.cos(math.radians(SEGMENT_DEGREES / 2))
    angle = start
    while angle != end:
        pen.qCurveTo(_point(cx, cy, control_radius, angle + step / 2),
                     _point(cx, cy, radius, angle + step))
        angle += step


def _circle(pen, cx, cy, radius, clockwise):
    # TrueType fills with the non-zero rule: outer contours run clockwise, holes the other way.
    pen.moveTo(_point(cx, cy, radius, 90))
    _arc(pen, cx, cy, radius, 90, 90 - 360 if clockwise else 90 + 360)
    pen.closePath()


def _half_disc_hole(pen, cx, cy, radius, right):
    """A half disc running counter-clockwise (a hole): the right or the left half."""
    start, end = (-90, 90) if right else (90, 270)
    pen.moveTo(_point(cx, cy, radius, start))
    _arc(pen, cx, cy, radius, start, end)
    pen.closePath()  # the straight diameter back to the start


def new_moon():
    pen = TTGlyphPen(None)
    _circle(pen, MOON_CENTRE_X, MOON_CENTRE_Y, MOON_RADIUS, clockwise=True)
    return pen.glyph()


def full_moon():
    pen = TTGlyphPen(None)
    _circle(pen, MOON_CENTRE_X, MOON_CENTRE_Y, MOON_RADIUS, clockwise=True)
    _circle(pen, MOON_CENTRE_X, MOON_CENTRE_Y, INNER_RADIUS, clockwise=False)
    return pen.glyph()


def quarter_moon(lit_right):
    """The ring with the dark half filled; the lit half inside the ring stays open."""
    pen = TTGlyphPen(None)
    _circle(pen, MOON_CENTRE_X, MOON_CENTRE_Y, MOON_RADIUS, clockwise=True)
    _half_disc_hole(pen, MOON_CENTRE_X, MOON_CENTRE_Y, INNER_RADIUS, right=lit_right)
    return pen.glyph()


def slash():
    pen = TTGlyphPen(None)
    bottom, top = -20, CAP_HEIGHT + 20
    left = 40
    right = SLASH_ADVANCE - 40 - SLASH_STEM
    pen.moveTo((left, bottom))
    pen.lineTo((right, top))
    pen.lineTo((right + SLASH_STEM, top))
    pen.lineTo((left + SLASH_STEM, bottom))
    pen.closePath()
    return pen.glyph()


def notdef():
    pen = TTGlyphPen(None)
    left, right, bottom, top, stroke = 128, 896, 0, CAP_HEIGHT, 100
    pen.moveTo((left, bottom))
    pen.lineTo((left, top))
    pen.lineTo((right, top))
    pen.lineTo((right, bottom))
    pen.closePath()
    pen.moveTo((left + stroke, bottom + stroke))
    pen.lineTo((right - stroke, bottom + stroke))
    pen.lineTo((right - stroke, top - stroke))
    pen.lineTo((left + stroke, top - stroke))
    pen.closePath()
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


# Glyph name, character, outline, advance width.
GLYPHS = [
    (".notdef", None, notdef, 1024),
    ("space", " ", empty, SPACE_ADVANCE),
    ("slash", "/", slash, SLASH_ADVANCE),
    ("newmoon", "0", new_moon, MOON_ADVANCE),
    ("firstquarter", "1", lambda: quarter_moon(lit_right=True), MOON_ADVANCE),
    ("fullmoon", "2", full_moon, MOON_ADVANCE),
    ("lastquarter", "3", lambda: quarter_moon(lit_right=False), MOON_ADVANCE),
]

# 1 January 2027, 00:00 UTC, in seconds since 1904: a fixed stamp keeps the output reproducible.
TIME_STAMP = 3_876_422_400


def build():
    names = [name for name, _, _, _ in GLYPHS]
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(names)
    characters = {ord(char): name for name, char, _, _ in GLYPHS if char}
    builder.setupCharacterMap(characters)
    # A symbol font on Windows carries its characters in the private area from U+F000 under the
    # symbol encoding (3, 0); that map is what marks it as a symbol font. The Unicode map stays,
    # so that text engines without the symbol convention find "0" to "3" as they are.
    symbol = CmapSubtable.newSubtable(4)
    symbol.platformID, symbol.platEncID, symbol.language = 3, 0, 0
    symbol.cmap = {0xF000 + code: name for code, name in characters.items()}
    builder.font["cmap"].tables.append(symbol)
    builder.font["cmap"].tables.sort(key=lambda table: (table.platformID, table.platEncID))
    glyphs = {name: make() for name, _, make, _ in GLYPHS}
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name, _, _, advance in GLYPHS:
        glyph = glyf[name]
        metrics[name] = (advance, glyph.xMin if glyph.numberOfContours else 0)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT, lineGap=LINE_GAP)
    builder.setupNameTable(
        {
            "copyright": "Made for Orvak's Plenvo; free to embed and to pass on with documents.",
            "familyName": FAMILY,
            "styleName": "Regular",
            "uniqueFontIdentifier": f"{PS_NAME} {VERSION:.3f}",
            "fullName": FAMILY,
            "version": f"Version {VERSION:.3f}",
            "psName": PS_NAME,
            "description": "Moon phases 0 to 3: new moon, first quarter, full moon, last quarter.",
        },
        mac=False,
    )
    builder.setupOS2(
        version=4,
        xAvgCharWidth=MOON_ADVANCE,
        usWeightClass=400,
        usWidthClass=5,
        # Installable embedding: documents and PDFs may carry the face.
        fsType=0,
        achVendID="OVK ",
        fsSelection=0x40,  # regular
        sTypoAscender=ASCENT,
        sTypoDescender=-DESCENT,
        sTypoLineGap=LINE_GAP,
        usWinAscent=ASCENT,
        usWinDescent=DESCENT,
        ulUnicodeRange1=1,  # Basic Latin: the characters are plain digits
        ulCodePageRange1=1 | (1 << 31),  # Latin 1 and the symbol character set
        sxHeight=CAP_HEIGHT,
        sCapHeight=CAP_HEIGHT,
        usDefaultChar=0,
        usBreakChar=32,
        usMaxContext=1,
        yStrikeoutSize=102,
        yStrikeoutPosition=530,
    )
    builder.setupPost(underlinePosition=-217, underlineThickness=150)
    builder.setupHead(unitsPerEm=UNITS_PER_EM, fontRevision=VERSION, created=TIME_STAMP,
                      modified=TIME_STAMP)
    builder.font["head"].macStyle = 0
    builder.setupMaxp()
    return builder.font


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "ORVSYMB.TTF")
    font = build()
    # The stamp is recalculated on save unless told otherwise.
    font.recalcTimestamp = False
    font.save(output)


if __name__ == "__main__":
    main()
