#!/usr/bin/env python3
"""Draws Morvane RGB's artwork and writes it next to this script.

    morvane-rgb.ico  the program file's icon on Windows: a green marker pen, tip to
                     the lower left, the window icon's two 16-colour images and the
                     theme's pen at 24, 48, 64 and 256 pixels beside them
    pen-green.ico    the same green pen, shown in the About window and as the window
                     icon's 16 and 32 pixel images
    pen-cyan.ico     the same pen in cyan
    colour-band.bmp     98 x 50 colour spectrum, red to violet, greyer downwards
    hicolor/            the green pen for the desktop's icon theme, named by the
                        application id: <N>x<N>/apps/<id>.png for each size in
                        THEME_SIZES, and scalable/apps/<id>.svg

Each .ico holds a 32 x 32 and a 16 x 16 image in the 16-colour Windows
palette, stored the classic way (BMP inside ICO, 4-bit colour plus a 1-bit
transparency mask). The program's .ico adds the theme's 24, 48 and 64 pixel
pens as 32-bit BMPs with an alpha channel, and its 256 pixel pen as a PNG,
the form Windows takes at that size, so that Explorer, the taskbar and the
installer show a picture drawn at each size they ask for. The theme's 16 and
32 pixel PNGs are the two 16-colour images, and its 22 and 24 pixel ones are drawn the same way in whole pixels.
From 48 pixels up each size is drawn from an outline model of the same pen
(pen_shapes) at its own size, edges smoothed by sampling each pixel many
times, and the SVG is that model written out. Only the standard library is
used and nothing depends on the clock or the platform, so every run writes the
same bytes.

Run:  python3 assets/make_artwork.py
"""

import colorsys
import math
import struct
import zlib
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

# The theme's 22 and 24 pixel icons, drawn the same way: too small for smoothed
# edges to stay crisp, they keep whole-pixel stairs like the window icon.
PEN_24 = {
    "segments": [
        ("tip", -20, -14, 1, 1),
        ("collar", -14, -10, 2, 3),
        ("body", -10, 8, 3, 3),
        ("band", 8, 10, 4, 4),
        ("cap", 10, 19, 4, 4),
    ],
    "chisel_x": 2,
    "round_back": 2,
    "lit": -2,
    "shade": 2,
    "clip": (11, 16, -6, -6),
}

PEN_22 = {
    "segments": [
        ("tip", -18, -13, 1, 1),
        ("collar", -13, -9, 2, 3),
        ("body", -9, 7, 3, 3),
        ("band", 7, 9, 4, 4),
        ("cap", 9, 17, 4, 4),
    ],
    "chisel_x": 2,
    "round_back": 2,
    "lit": -2,
    "shade": 2,
    "clip": (10, 15, -6, -6),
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


def ico_rgba_image(rows):
    """One 32-bit BMP-in-ICO image of RGBA rows: header, blue-green-red-alpha pixels and the
    1-bit mask, set where a pixel is wholly transparent, for readers that ignore the alpha."""
    size = len(rows)
    colour_bits = b""
    mask_bits = b""
    for row in reversed(rows):  # bitmaps are stored bottom row first
        colour_bits += b"".join(bytes((b, g, r, a)) for r, g, b, a in row)
        mask = 0
        for pixel in row:
            mask = mask << 1 | (pixel[3] == 0)
        mask_bits += padded(mask.to_bytes((size + 7) // 8, "big"))
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0,
                         len(colour_bits) + len(mask_bits), 0, 0, 0, 0)
    return header + colour_bits + mask_bits


def ico_file(images):
    """An .ico file holding the given square images, in the order given: each is either rows
    of palette indices (a 16-colour image) or ("rgba", rows) (32 bits; PNG at 256 pixels)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    blobs = []
    for image in images:
        if isinstance(image, tuple):
            rows = image[1]
            size = len(rows)
            blob = png_file(rows) if size == 256 else ico_rgba_image(rows)
            colours, bits = 0, 32
        else:
            rows = image
            size = len(rows)
            blob = ico_image(rows)
            colours, bits = 16, 4
        side = size % 256  # 0 stands for 256
        out += struct.pack("<BBBBHHII", side, side, colours, 0, 1, bits, len(blob), offset)
        offset += len(blob)
        blobs.append(blob)
    return out + b"".join(blobs)


def pen_icon(colours):
    return ico_file([draw_pen(PEN_32, 32, colours), draw_pen(PEN_16, 16, colours)])


# The sizes the program's .ico adds to the two 16-colour images, from the icon theme.
PROGRAM_ICON_SIZES = (24, 48, 64, 256)


def program_icon(colours):
    """The two images of pen_icon, byte for byte and first, then the theme's pen at the sizes
    Windows asks for beyond them."""
    return ico_file([draw_pen(PEN_32, 32, colours), draw_pen(PEN_16, 16, colours)]
                    + [("rgba", theme_rgba(n, colours)) for n in PROGRAM_ICON_SIZES])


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


# ---------------------------------------------------------------------------
# The desktop's icon theme: the same green pen at every size from 16 to 256
# pixels and as an SVG, named by the application id.

APP_ID = "example.morvane.MorvaneRGB"
THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
PIXEL_ART = {16: PEN_16, 22: PEN_22, 24: PEN_24, 32: PEN_32}  # 16 and 32: the window icon's

# The outline model uses PEN_32's diagonal coordinates, made continuous:
# (X, Y) is a point of the image in 32nds of its side, a = X - Y and
# p = X + Y - 32. A run of PEN_32 pixels from a0 to a1 - 1 covers
# a0 - 0.5 to a1 - 0.5, and a half width of h whole steps covers |p| <= h + 0.5,
# so the numbers below are PEN_32's, moved by half a step. The model is shrunk
# a little about the centre so that smoothed edges keep clear of the border.
MODEL_SCALE = 0.95
OUTLINE = 1.0  # the black edge, in 32nds of the side (one pixel at 32 x 32)


def convex(points):
    """A convex polygon in (a, p), turned counter-clockwise for the inside test."""
    twice_area = sum(a0 * p1 - a1 * p0 for (a0, p0), (a1, p1)
                     in zip(points, points[1:] + points[:1]))
    return list(points) if twice_area > 0 else list(reversed(points))


def box(a0, a1, p0, p1):
    return convex([(a0, p0), (a1, p0), (a1, p1), (a0, p1)])


def cut(poly, na, np_, c):
    """The part of a convex polygon where na * a + np_ * p <= c."""
    out = []
    for (a0, p0), (a1, p1) in zip(poly, poly[1:] + poly[:1]):
        d0, d1 = na * a0 + np_ * p0 - c, na * a1 + np_ * p1 - c
        if d0 <= 0:
            out.append((a0, p0))
        if (d0 < 0 < d1) or (d1 < 0 < d0):
            t = d0 / (d0 - d1)
            out.append((a0 + t * (a1 - a0), p0 + t * (p1 - p0)))
    return convex(out)


def rounded_back(a0, a1, half, radius, steps=8):
    """The cap: a box whose two back corners are quarter circles."""
    points = [(a0, -half)]
    for centre_p, start in ((-half + radius, -90), (half - radius, 0)):
        for i in range(steps + 1):
            angle = math.radians(start + 90 * i / steps)
            points.append((a1 - radius + radius * math.cos(angle),
                           centre_p + radius * math.sin(angle)))
    points.append((a0, half))
    return convex(points)


def pen_shapes():
    """The pen as (part, polygon) in paint order, and the polygons of its silhouette."""
    lit = (-2.5, -1.5)   # PEN_32's highlight stripe, p == -2
    shade = 2.5          # and its shaded side, p >= 3
    # The chisel: the felt is cut square to the image columns at X = 3, that
    # is a + p = 2 * 3 - 32; the first column of the cut face catches the light.
    tip = cut(box(-27.5, -19.5, -2.5, 2.5), -1, -1, 26)
    collar = convex([(-19.5, -2.5), (-14.5, -4.5), (-14.5, 4.5), (-19.5, 2.5)])
    body = box(-14.5, 10.5, -4.5, 4.5)
    band = box(10.5, 13.5, -5.5, 5.5)
    cap = rounded_back(13.5, 25.5, 5.5, 3.5)
    clip = box(14.5, 21.5, -8.5, -6.5)
    clip_end = box(19.5, 21.5, -7.0, -5.0)  # bent down onto the cap

    def stripe(poly):
        return cut(cut(poly, 0, 1, lit[1]), 0, -1, -lit[0])

    def shaded(poly):
        return cut(poly, 0, -1, -shade)

    shapes = [
        ("clip", clip), ("clip", clip_end),
        ("tip", tip), ("tip_lit", cut(tip, 1, 1, 2 * 4 - 32)),
        ("collar", collar), ("collar_lit", stripe(collar)), ("collar_shade", shaded(collar)),
        ("body", body), ("body_lit", stripe(body)), ("body_shade", shaded(body)),
        ("band", band), ("band_shade", shaded(band)),
        ("cap", cap), ("cap_lit", stripe(cap)),
    ]
    return shapes, [tip, collar, body, band, cap, clip, clip_end]


def bounds(poly, margin=0.0):
    a_values = [a for a, _ in poly]
    p_values = [p for _, p in poly]
    return (min(a_values) - margin, max(a_values) + margin,
            min(p_values) - margin, max(p_values) + margin)


def contains(poly, a, p):
    for (a0, p0), (a1, p1) in zip(poly, poly[1:] + poly[:1]):
        if (a1 - a0) * (p - p0) - (p1 - p0) * (a - a0) < 0:
            return False
    return True


def distance(poly, a, p):
    """How far (a, p) lies outside a convex polygon; 0 inside."""
    if contains(poly, a, p):
        return 0.0
    best = math.inf
    for (a0, p0), (a1, p1) in zip(poly, poly[1:] + poly[:1]):
        da, dp = a1 - a0, p1 - p0
        t = max(0.0, min(1.0, ((a - a0) * da + (p - p0) * dp) / (da * da + dp * dp)))
        best = min(best, math.hypot(a - a0 - t * da, p - p0 - t * dp))
    return best


def outline_pixels(size):
    """The black edge is one pixel at small sizes and grows with the icon from 32 up."""
    return max(1.0, size / 32 * OUTLINE)


def model_colour_at(size, colours):
    """A function giving the palette index (or None) at a point of the image, in pixels."""
    shapes, silhouette = pen_shapes()
    # The edge's width in (a, p): a pixel is 32 / size grid units, and a step of a or
    # p is 1 / sqrt(2) of a grid unit.
    reach = outline_pixels(size) * 32 / size / MODEL_SCALE * math.sqrt(2)
    painted = [(colours[part], poly, bounds(poly)) for part, poly in reversed(shapes)]
    edges = [(poly, bounds(poly, reach)) for poly in silhouette]
    outline = colours["outline"]

    def colour_at(x, y):
        gx = 16 + (x * 32 / size - 16) / MODEL_SCALE
        gy = 16 + (y * 32 / size - 16) / MODEL_SCALE
        a, p = gx - gy, gx + gy - 32
        for colour, poly, (a0, a1, p0, p1) in painted:  # topmost first
            if a0 <= a <= a1 and p0 <= p <= p1 and contains(poly, a, p):
                return colour
        for poly, (a0, a1, p0, p1) in edges:
            if a0 <= a <= a1 and p0 <= p <= p1 and distance(poly, a, p) <= reach:
                return outline
        return None

    return colour_at


def draw_model(size, colours, samples=6):
    """RGBA rows of the outline model at `size`, each pixel the mean of samples x samples
    points. At large sizes a pixel whose four corners agree is taken as one colour."""
    colour_at = model_colour_at(size, colours)
    corners = [[colour_at(x, y) for x in range(size + 1)] for y in range(size + 1)]
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            corner = corners[y][x]
            if size >= 96 and corner == corners[y][x + 1] == corners[y + 1][x] == corners[y + 1][x + 1]:
                hits = [corner]
            else:
                hits = [colour_at(x + (i + 0.5) / samples, y + (j + 0.5) / samples)
                        for j in range(samples) for i in range(samples)]
            opaque = [PALETTE[c] for c in hits if c is not None]
            if not opaque:
                row.append((0, 0, 0, 0))
                continue
            r, g, b = (round(sum(c[k] for c in opaque) / len(opaque)) for k in range(3))
            row.append((r, g, b, round(255 * len(opaque) / len(hits))))
        rows.append(row)
    return rows


def pixel_art_rgba(rows):
    return [[(0, 0, 0, 0) if i is None else PALETTE[i] + (255,) for i in row] for row in rows]


def png_file(rows):
    """An 8-bit RGBA PNG of the given rows of (red, green, blue, alpha)."""
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data)))

    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for pixel in row for v in pixel) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def theme_rgba(size, colours):
    """The theme's pen at `size` as RGBA rows: pixel art up to 32 pixels, the model above."""
    if size in PIXEL_ART:
        return pixel_art_rgba(draw_pen(PIXEL_ART[size], size, colours))
    return draw_model(size, colours)


def theme_png(size, colours):
    return png_file(theme_rgba(size, colours))


def theme_svg(colours):
    """The outline model as SVG on a 32 x 32 canvas: the black edge is each silhouette
    polygon stroked with round joins, under the coloured parts."""
    shapes, silhouette = pen_shapes()

    def hex_colour(index):
        return "#%02x%02x%02x" % PALETTE[index]

    def points(poly):
        return " ".join(f"{a:.3f},{p:.3f}".replace(".000", "") for a, p in poly)

    # (a, p) to (X, Y): X = 16 + s (a + p) / 2, Y = 16 + s (p - a) / 2.
    half = MODEL_SCALE / 2
    stroke = 2 * OUTLINE / MODEL_SCALE * math.sqrt(2)
    black = hex_colour(colours["outline"])
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" viewBox="0 0 32 32">',
        "  <title>Morvane RGB: a green marker pen</title>",
        f'  <g transform="matrix({half:g} {-half:g} {half:g} {half:g} 16 16)">',
        f'    <g fill="{black}" stroke="{black}" stroke-width="{stroke:.4f}" stroke-linejoin="round">',
    ]
    lines += [f'      <polygon points="{points(poly)}"/>' for poly in silhouette]
    lines.append("    </g>")
    lines += [f'    <polygon fill="{hex_colour(colours[part])}" points="{points(poly)}"/>'
              for part, poly in shapes]
    lines += ["  </g>", "</svg>", ""]
    return "\n".join(lines).encode()


def theme_icons(colours):
    """{path under hicolor/: bytes} for every theme size and the SVG."""
    icons = {f"{n}x{n}/apps/{APP_ID}.png": theme_png(n, colours) for n in THEME_SIZES}
    icons[f"scalable/apps/{APP_ID}.svg"] = theme_svg(colours)
    return icons


def main():
    outputs = {
        "morvane-rgb.ico": program_icon(GREEN_PEN),
        "pen-green.ico": pen_icon(GREEN_PEN),
        "pen-cyan.ico": pen_icon(CYAN_PEN),
        "colour-band.bmp": spectrum_bmp(),
    }
    outputs.update({f"hicolor/{path}": data for path, data in theme_icons(GREEN_PEN).items()})
    for name, data in outputs.items():
        (HERE / name).parent.mkdir(parents=True, exist_ok=True)
        (HERE / name).write_bytes(data)
        print(f"wrote {name} ({len(data)} bytes)")


if __name__ == "__main__":
    main()
