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
    tool_add.png ... tool_misc.png
                       25 x 22  the seven toolbar buttons, in colour
    tool_grey.png     150 x 22  the first six buttons greyed, side by side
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
    "B": (0x00, 0x00, 0xC0),  # blue
    "S": (0x60, 0xA0, 0xFF),  # sky blue
    "C": (0x00, 0x00, 0x60),  # navy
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


# ---------------------------------------------------------------- toolbar

TOOL_W, TOOL_H = 25, 22


class Canvas:
    """A button-sized grid on the light grey of the toolbar.  The toolbar
    draws a one-pixel frame over every button at x = 1, y = 1, x = 23 and
    y = 20 (and at y = 20 to x = 0), light grey while the button is flat, so
    a picture stays inside it, on x = 2..22 and y = 2..19; the frame lines
    and the rim outside them stay light grey (see check_inside)."""

    def __init__(self):
        self.px = [["L"] * TOOL_W for _ in range(TOOL_H)]

    def put(self, x, y, c):
        if 0 <= x < TOOL_W and 0 <= y < TOOL_H:
            self.px[y][x] = c

    def box(self, x0, y0, x1, y1, fill, edge="K"):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                self.put(x, y, edge if border else fill)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.put(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.put(x, y, c)

    def disc(self, cx, cy, r, fill, edge="K"):
        for y in range(TOOL_H):
            for x in range(TOOL_W):
                d2 = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d2 <= r * r:
                    self.put(x, y, edge if d2 > (r - 1) ** 2 else fill)

    def rows(self):
        return ["".join(r) for r in self.px]


def on_frame(x, y):
    """Whether the toolbar's button frame, or the rim outside it, covers
    pixel (x, y) of a button."""
    return x <= 1 or x >= TOOL_W - 2 or y <= 1 or y >= TOOL_H - 2


def check_inside(name, rows):
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if on_frame(x, y) and ch != "L":
                raise ValueError("%s: pixel %d,%d lies under the button frame"
                                 % (name, x, y))


def sheet(c, x0, y0, x1, y1, lines=True):
    """A white page with ruled lines: one entry per line."""
    c.box(x0, y0, x1, y1, "W")
    if lines:
        for y in range(y0 + 3, y1 - 1, 3):
            c.hline(x0 + 2, x1 - 3, y, "S")


def draw_add():
    c = Canvas()
    sheet(c, 3, 2, 15, 19)
    c.box(12, 9, 22, 19, "G", "H")      # green plus on a square badge
    c.box(16, 10, 18, 18, "W", "W")
    c.box(13, 13, 21, 15, "W", "W")
    return c.rows()


def draw_edit():
    c = Canvas()
    sheet(c, 3, 2, 15, 19)
    # Pencil lying from the bottom left to the top right over the page.
    for i in range(11):
        x, y = 10 + i, 18 - i
        c.put(x, y, "K")
        c.put(x + 1, y, "Y")
        c.put(x + 2, y, "O")
        c.put(x + 1, y + 1, "K")
        c.put(x + 2, y + 1, "K")
    for i in range(2):                  # eraser at the top end
        c.put(19 + i, 9 - i, "R")
        c.put(20 + i, 9 - i, "R")
    c.put(9, 19, "K")                   # the lead
    c.put(10, 19, "T")
    return c.rows()


def draw_copy():
    c = Canvas()
    sheet(c, 2, 2, 13, 16)
    sheet(c, 10, 5, 22, 19)
    return c.rows()


def draw_call():
    c = Canvas()
    c.disc(11.5, 10.5, 8.5, "B")
    for y in range(TOOL_H):             # land, a meridian and the equator
        for x in range(TOOL_W):
            if c.px[y][x] == "B":
                if (x - 7) ** 2 + (y - 7) ** 2 < 10 or (x - 15) ** 2 + (y - 14) ** 2 < 8:
                    c.px[y][x] = "G"
                elif x == 11 or y == 10:
                    c.px[y][x] = "S"
    # Two chain links at the bottom right.
    c.box(12, 13, 18, 17, "L", "D")
    c.box(16, 15, 22, 19, "L", "K")
    c.box(13, 14, 17, 16, "L", "L")
    c.box(17, 16, 21, 18, "L", "L")
    return c.rows()


def draw_search():
    c = Canvas()
    c.box(9, 3, 15, 10, "D")            # bridge between the barrels
    c.box(3, 2, 9, 12, "C")
    c.box(15, 2, 21, 12, "C")
    c.disc(6.5, 15.5, 4.5, "S")
    c.disc(18.5, 15.5, 4.5, "S")
    c.put(5, 14, "W")
    c.put(17, 14, "W")
    return c.rows()


def draw_save():
    c = Canvas()
    c.box(3, 2, 21, 19, "C")
    c.box(6, 2, 18, 9, "W")             # label
    c.hline(8, 16, 4, "S")
    c.hline(8, 16, 6, "S")
    c.box(8, 12, 17, 19, "M")           # shutter
    c.box(14, 13, 16, 18, "C", "C")
    c.put(3, 2, "L")                    # the cut corner
    return c.rows()


def draw_misc():
    c = Canvas()
    # Wrench from the bottom left to the top right, open jaw at the top.
    for i in range(1, 15):
        x, y = 4 + i, 19 - i
        c.put(x, y, "D")
        c.put(x + 1, y, "M")
        c.put(x + 1, y + 1, "K")
    c.disc(18.5, 5.5, 3.5, "M", "D")
    c.put(19, 4, "L")
    c.put(20, 3, "L")
    c.put(20, 4, "L")
    # Hammer: wooden handle the other way, dark head at the top left.
    for i in range(13):
        x, y = 6 + i, 7 + i
        c.put(x, y, "N")
        c.put(x + 1, y, "T")
    c.box(2, 2, 10, 6, "D")
    c.box(5, 6, 8, 7, "K", "K")
    return c.rows()


TOOLS = [("tool_add.png", draw_add), ("tool_edit.png", draw_edit),
         ("tool_copy.png", draw_copy), ("tool_call.png", draw_call),
         ("tool_search.png", draw_search), ("tool_save.png", draw_save),
         ("tool_misc.png", draw_misc)]


def greyed(rows):
    """A disabled button: every colour by its brightness, in three greys."""
    def grey(ch):
        rgb = PALETTE[ch]
        if rgb is None or ch == "L":
            return ch
        level = (rgb[0] * 30 + rgb[1] * 59 + rgb[2] * 11) / 100
        return "D" if level < 110 else ("M" if level < 200 else "W")
    return ["".join(grey(ch) for ch in row) for row in rows]


def draw_grey_strip():
    """The first six buttons greyed, side by side, in button order."""
    parts = [greyed(draw()) for _, draw in TOOLS[:6]]
    return ["".join(p[y] for p in parts) for y in range(TOOL_H)]


def main():
    pictures = [(name, draw()) for name, draw in TOOLS]
    for name, rows in pictures:
        check_inside(name, rows)
    pictures += [("tool_grey.png", draw_grey_strip())]
    pictures += [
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
