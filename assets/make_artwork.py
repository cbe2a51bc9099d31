#!/usr/bin/env python3
"""Draws Morvane RGB's artwork and writes it next to this script.

    morvane-rgb.ico  the program icon: a green marker pen, tip to the lower left
    pen-green.ico    the same green pen, shown in the About window
    pen-cyan.ico     the same pen in cyan
    colour-band.bmp     98 x 50 colour spectrum, red to violet, greyer downwards

Each icon holds a 32 x 32 and a 16 x 16 image in the 16-colour Windows
palette, stored the classic way (BMP inside ICO, 4-bit colour plus a 1-bit
transparency mask). Only the standard library is used and nothing depends on
the clock or the platform, so every run writes the same bytes.

Run:  python3 assets/make_artwork.py
"""

import colorsys
import struct
from pathlib import Path

HERE = Path(__file__).resolve().parent

# The standard 16-colour Windows/VGA palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]
BLACK, DARK_GREEN, DARK_CYAN, SILVER, GREY = 0, 2, 6, 7, 8
GREEN, CYAN, WHITE = 10, 14, 15

# Palette index for each part of the pen; only the ink colours change between pens.
def inks(ink, ink_dark):
    return {
        "outline": BLACK,
        "tip": ink_dark, "tip_lit": ink,
        "collar": SILVER, "collar_lit": WHITE, "collar_shade": GREY,
        "body": ink, "body_lit": WHITE, "body_shade": ink_dark,
        "band": SILVER, "band_shade": GREY,
        "cap": ink_dark, "cap_lit": ink, "clip": SILVER,
    }

GREEN_PEN = inks(GREEN, DARK_GREEN)
CYAN_PEN = inks(CYAN, DARK_CYAN)

# The pen lies on the image's rising diagonal. Each pixel is placed by two
# diagonal coordinates: `a = x - y` runs along the pen from the tip (lower
# left, negative) to the back end (upper right, positive), and `p = x + y -
# (size - 1)` runs across it, negative on the lit upper-left side. Whole steps
# of `p` are single-pixel 45-degree lines, so edges come out as clean stairs.
#
# A pen is drawn from tip to back as segments
#   (part, a_from, a_to, half_width_at_a_from, half_width_at_a_to)
# with the width interpolated along a segment, which tapers the collar.
# The felt tip ends in a chisel cut square to the image columns: its point is
# on the shaded side and its cut face, the column `chisel_x`, catches the light.
# The posted cap at the back may carry a clip on the lit side. Each size is
# drawn on its own so that the small icon keeps a chunky, readable shape.
PEN_32 = {
    "segments": [
        ("tip", -27, -19, 2, 2),
        ("collar", -19, -14, 2, 4),
        ("body", -14, 11, 4, 4),
        ("band", 11, 14, 5, 5),
        ("cap", 14, 26, 5, 5),
    ],
    "chisel_x": 3,
    "round_back": 3,            # diagonal steps trimmed off the back corners
    "lit": -2,                  # p of the highlight stripe
    "shade": 3,                 # p from which the shaded side starts
    "clip": (15, 22, -8, -7),   # a_from, a_to, p_from, p_to
}

PEN_16 = {
    "segments": [
        ("tip", -13, -9, 1, 1),
        ("collar", -9, -7, 2, 3),
        ("body", -7, 5, 3, 3),
        ("band", 5, 7, 3, 3),
        ("cap", 7, 13, 3, 3),
    ],
    "chisel_x": 1,
    "round_back": 1,
    "lit": -2,
    "shade": 2,
    "clip": None,
}


def pen_part(pen, x, y, size):
    """Names the part of the pen covering pixel (x, y), or None outside it."""
    a, p = x - y, x + y - (size - 1)
    for part, a0, a1, w0, w1 in pen["segments"]:
        if not a0 <= a < a1:
            continue
        half = w0 + (w1 - w0) * (a - a0) / max(1, a1 - a0 - 1)
        if part == "cap":  # round off the back end
            half -= max(0, a - (a1 - 1 - pen["round_back"]))
        if abs(p) > half:
            break
        lit, shade = p == pen["lit"], p >= pen["shade"]
        if part == "tip":
            if x < pen["chisel_x"]:
                return None
            return "tip_lit" if x == pen["chisel_x"] else "tip"
        if part in ("collar", "body"):
            return part + ("_lit" if lit else "_shade" if shade else "")
        if part == "band":
            return "band_shade" if shade else "band"
        return "cap_lit" if lit else "cap"

    clip = pen["clip"]
    if clip:
        a0, a1, p0, p1 = clip
        if a0 <= a < a1 and p0 <= p <= p1:
            return "clip"
        if a1 - 2 <= a < a1 and p1 < p < 0:
            return "clip"  # the clip's back end, bent down onto the cap
    return None


def draw_pen(pen, size, colours):
    """Returns rows of palette indices, None where the pen is transparent."""
    parts = [[pen_part(pen, x, y, size) for x in range(size)] for y in range(size)]

    def inside(x, y):
        return 0 <= x < size and 0 <= y < size and parts[y][x] is not None

    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            if parts[y][x] is not None:
                row.append(colours[parts[y][x]])
            elif any(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))):
                row.append(colours["outline"])  # a one-pixel black edge round the pen
            else:
                row.append(None)
        rows.append(row)
    return rows


def padded(data):
    """Pads a bitmap row to a whole number of 32-bit words."""
    return data + b"\0" * (-len(data) % 4)


def ico_image(rows):
    """One BMP-in-ICO image: header, palette, 4-bit colours and the 1-bit mask."""
    size = len(rows)
    colour_bits = b""
    mask_bits = b""
    for row in reversed(rows):  # bitmaps are stored bottom row first
        indices = [0 if i is None else i for i in row]  # transparent pixels are black
        colour_bits += padded(bytes(indices[x] << 4 | indices[x + 1] for x in range(0, size, 2)))
        mask = 0
        for i in row:
            mask = mask << 1 | (i is None)  # a set bit lets the background through
        mask_bits += padded(mask.to_bytes(size // 8, "big"))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 4, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return header + palette + colour_bits + mask_bits


def ico_file(images):
    """An .ico file holding the given square images, in the order given."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for rows in images:
        blob = ico_image(rows)
        size = len(rows)
        out += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


def pen_icon(colours):
    return ico_file([draw_pen(PEN_32, 32, colours), draw_pen(PEN_16, 16, colours)])


def spectrum_bmp(width=98, height=50):
    """A 24-bit bitmap: hue from red to violet across, fading to mid grey downwards."""
    grey = 128
    rows = []
    for y in range(height):
        fade = y / (height - 1)
        row = b""
        for x in range(width):
            hue = 270 / 360 * x / (width - 1)  # red, orange, yellow, green, blue, violet
            rgb = colorsys.hsv_to_rgb(hue, 1.0, 1.0)
            r, g, b = (round(255 * c * (1 - fade) + grey * fade) for c in rgb)
            row += bytes((b, g, r))
        rows.append(padded(row))
    pixels = b"".join(reversed(rows))  # bottom row first
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    return file_header + info + pixels


def main():
    green = pen_icon(GREEN_PEN)
    outputs = {
        "morvane-rgb.ico": green,
        "pen-green.ico": green,
        "pen-cyan.ico": pen_icon(CYAN_PEN),
        "colour-band.bmp": spectrum_bmp(),
    }
    for name, data in outputs.items():
        (HERE / name).write_bytes(data)
        print(f"wrote {name} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
