#!/usr/bin/env python3
"""Redraw Quillbox's small pictures as indexed 16-colour PNG files.

    python3 resources/draw.py

Uses only the Python standard library.  Each picture is a grid of palette
letters (hand-placed pixel art, or simple ring/line geometry snapped to
whole pixels), so edges stay crisp at any zoom.  The PNG files are written
next to this script:

    quillbox.png       32 x 32  program / tray icon
    target.png         48 x 50  drop target
    favorite_on.png    12 x 16  favourite star, lit
    favorite_off.png   12 x 16  favourite star, greyed out
"""

import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# Shared palette letters.  '.' is fully transparent.
PALETTE = {
    ".": None,
    "K": (0x00, 0x00, 0x00),  # black outline
    "W": (0xFF, 0xFF, 0xFF),  # white
    "L": (0xC0, 0xC0, 0xC0),  # light grey
    "M": (0xA0, 0xA0, 0xA0),  # mid grey
    "D": (0x80, 0x80, 0x80),  # dark grey
    "Y": (0xFF, 0xE0, 0x00),  # gold yellow
    "F": (0xFF, 0xFF, 0xA0),  # pale yellow highlight
    "O": (0xC0, 0x80, 0x00),  # dark gold
    "T": (0xE0, 0xA0, 0x40),  # cardboard tan
    "N": (0x80, 0x40, 0x00),  # brown
    "I": (0x40, 0x20, 0x00),  # dark box inside
    "R": (0xD0, 0x00, 0x00),  # red
    "G": (0x00, 0xA0, 0x00),  # green
    "H": (0x00, 0x60, 0x00),  # dark green
}


# ---------------------------------------------------------------- PNG out

def _chunk(kind, data):
    body = kind + data
    return (struct.pack(">I", len(data)) + body
            + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF))


def write_png(path, rows):
    """Write a grid of palette letters as an indexed PNG (4-bit)."""
    height = len(rows)
    width = len(rows[0])
    if any(len(r) != width for r in rows):
        raise ValueError("%s: rows of different lengths" % path)
    used = sorted({ch for row in rows for ch in row},
                  key=lambda c: (PALETTE[c] is not None, c))
    if len(used) > 16:
        raise ValueError("%s: more than 16 colours" % path)
    index = {c: i for i, c in enumerate(used)}

    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter type: none
        idx = [index[c] for c in row] + [0]
        for i in range(0, width, 2):
            raw.append((idx[i] << 4) | idx[i + 1])

    out = b"\x89PNG\r\n\x1a\n"
    out += _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height,
                                       4, 3, 0, 0, 0))
    out += _chunk(b"PLTE", b"".join(bytes(PALETTE[c] or (0, 0, 0))
                                    for c in used))
    if "." in index:  # the transparent entry is always index 0
        out += _chunk(b"tRNS", b"\x00")
    out += _chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    out += _chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(out)


def recolour(rows, mapping):
    return ["".join(mapping.get(ch, ch) for ch in row) for row in rows]


# ---------------------------------------------------------------- pictures

# A white quill standing in an open cardboard box with a label.
ICON = [
    ".........................KK.....",
    ".......................KKWLKK...",
    "......................KWWWLWK...",
    ".....................KWWWWLWK...",
    ".....................KWWWLWWK...",
    "....................KWWWWLWWK...",
    "....................KWWWLWWK....",
    "...................KWWWWLWWK....",
    "...................KWWWLWWK.....",
    "...................KWWWLWWK.....",
    "..................KWWWLWWK......",
    "..................KWWLWWK.......",
    ".KKKKKKKKK........KWLWWKKKKKKKK.",
    "..KTTTTTTTK......KWLWWKTTTTTTK..",
    "...KTTTTTTTK.....KLWKTTTTTTTK...",
    "....KNNNNNNNK...KWKKNNNNNNNK....",
    "....KKKKKKKKKKKKWKKKKKKKKKKK....",
    "....KIIIIIIIIIKLKIIIIIIIIIIK....",
    "....KIIIIIIIIKLKIIIIIIIIIIIK....",
    "....KIIIIIIIKLKIIIIIIIIIIIIK....",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "..KFFFFFFFFFFFFFFFFFFFFFFFFFNK..",
    "..KFTTTTTTTTTTTTTTTTTTTTTTTTNK..",
    "..KFTTTTTTNNNNNNNNNNNNTTTTTTNK..",
    "..KFTTTTTTNWDDDDDDDWLNTTTTTTNK..",
    "..KFTTTTTTNWWWWWWWWWLNTTTTTTNK..",
    "..KFTTTTTTNWDDDDDWWWLNTTTTTTNK..",
    "..KFTTTTTTNLLLLLLLLLLNTTTTTTNK..",
    "..KFTTTTTTNNNNNNNNNNNNTTTTTTNK..",
    "..KFNNNNNNNNNNNNNNNNNNNNNNNNNK..",
    "..KKKKKKKKKKKKKKKKKKKKKKKKKKKK..",
    "................................",
]


def draw_icon():
    return ICON


# Five-pointed star, lit from the top left.
STAR_ON = [
    "............",
    "............",
    ".....KK.....",
    "....KFYK....",
    "....KFYK....",
    "KKKKFYYYKKKK",
    "KFFFYYYYFFYK",
    ".KFYYYYYYOK.",
    "..KYYYYYOK..",
    "..KYYYYYOK..",
    ".KYYYKKYYOK.",
    ".KYOK..KYOK.",
    "KYOK....KYOK",
    "KKK......KKK",
    "............",
    "............",
]

# Same star, greyed out the way disabled controls are.
STAR_OFF = recolour(STAR_ON, {"K": "D", "F": "W", "Y": "L", "O": "M"})


def draw_target():
    """48 x 50: archery target with an arrow in the bull, inside a dashed
    drop-zone frame."""
    w, h = 48, 50
    cx, cy = 22, 29              # centre of the rings (a pixel corner)
    px = [["L"] * w for _ in range(h)]

    # Dashed frame: marks the picture as a place to drop things.
    for x in range(w):
        for y in (0, h - 1):
            px[y][x] = "D" if (x // 3) % 2 == 0 else "W"
    for y in range(h):
        for x in (0, w - 1):
            px[y][x] = "D" if (y // 3) % 2 == 0 else "W"

    # Rings, outermost first: (radius, colour).
    rings = [(18.0, "K"), (17.0, "W"), (13.5, "R"), (10.0, "W"),
             (6.5, "R"), (3.0, "Y")]
    for y in range(h):
        for x in range(w):
            r2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
            for radius, colour in reversed(rings):
                if r2 <= radius * radius:
                    px[y][x] = colour
                    break

    # Arrow, stuck in the bull from the top right.  Diagonal coordinates:
    # u = x - y grows toward the tail, d = x + y - A steps across the shaft.
    A = cx + cy - 1              # the shaft line runs through the centre
    u_hit, u_tail = -7, 36
    shaft_cells = {}
    for y in range(h):
        for x in range(w):
            u, d = x - y, x + y - A
            if u_hit <= u <= u_tail and -1 <= d <= 1:
                shaft_cells[(x, y)] = "K" if d != 0 else "T"
    # Fletching: two swept vanes near the tail, outlined dark green.
    vanes = set()
    for y in range(h):
        for x in range(w):
            u, d = x - y, x + y - A
            k = u_tail - u           # 0 at the very tail
            if 1 <= k <= 15:
                reach = min(2 + k, 8, 2 + (15 - k) // 2)
                if 2 <= abs(d) <= reach:
                    vanes.add((x, y))
    for (x, y) in vanes:
        edge = any((x + dx, y + dy) not in vanes
                   for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
        px[y][x] = "H" if edge else "G"
    for (x, y), colour in shaft_cells.items():
        px[y][x] = colour
    # Hole where the point went in.
    hx, hy = cx, cy - 1
    for (x, y) in ((hx, hy), (hx - 1, hy), (hx, hy + 1), (hx - 1, hy + 1)):
        if px[y][x] != "T":
            px[y][x] = "K"
    return ["".join(r) for r in px]


def main():
    pictures = [
        ("quillbox.png", draw_icon()),
        ("target.png", draw_target()),
        ("favorite_on.png", STAR_ON),
        ("favorite_off.png", STAR_OFF),
    ]
    for name, rows in pictures:
        write_png(os.path.join(HERE, name), rows)
        print("wrote %s (%dx%d)" % (name, len(rows[0]), len(rows)))


if __name__ == "__main__":
    main()
