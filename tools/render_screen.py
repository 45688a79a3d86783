#!/usr/bin/env python3
"""Renders the cells that qxcal_screens prints as a PNG picture of a VGA text
screen: 9 x 16 pixels a cell (720 x 400 for 80 x 25), the glyphs of a PC
console font in PSF format, the sixteen VGA colours. Blinking cells are drawn
in their visible phase.

    render_screen.py FONT.psf[.gz] CELLS OUT.png
    render_screen.py FONT.psf[.gz] CELLS OUT.png --icon LEFT,TOP,COLUMNS,ROWS SIZE

With --icon, only the cells from column LEFT and row TOP (counted from 0),
COLUMNS wide and ROWS high, 8 pixels a cell, in the middle of a transparent
square of SIZE pixels: the program's icon, drawn from its own screen.

The same cells and font always give the same bytes: nothing of the time or
the machine goes into the file. Characters the font lacks are drawn from
the half and full blocks below where they are such blocks, else as "?",
and named on stderr.
"""
import gzip
import struct
import sys
import zlib

COLUMNS, ROWS = 80, 25
CELL_WIDTH = 9

# The VGA text-mode palette, in the PC's colour order.
PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170),
    (170, 0, 0), (170, 0, 170), (170, 85, 0), (170, 170, 170),
    (85, 85, 85), (85, 85, 255), (85, 255, 85), (85, 255, 255),
    (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255),
]


def load_psf(path):
    """Glyph rows by Unicode code point, and the glyph height."""
    opener = gzip.open if path.endswith(".gz") else open
    with opener(path, "rb") as f:
        data = f.read()
    glyphs = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        bitmaps = [data[4 + i * height:4 + (i + 1) * height] for i in range(count)]
        if not mode & 2:
            sys.exit("render_screen: the font has no Unicode table")
        table, i, glyph = data[4 + count * height:], 0, 0
        in_sequence = False
        while glyph < count and i + 1 < len(table):
            (u,) = struct.unpack_from("<H", table, i)
            i += 2
            if u == 0xFFFF:
                glyph, in_sequence = glyph + 1, False
            elif u == 0xFFFE:
                in_sequence = True
            elif not in_sequence:
                glyphs.setdefault(u, bitmaps[glyph])
        return glyphs, height
    if data[:4] == b"\x72\xb5\x4a\x86":
        _, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        if width != 8 or not flags & 1:
            sys.exit("render_screen: only 8-pixel PSF2 fonts with a Unicode table")
        bitmaps = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        table = data[header + count * size:]
        for glyph, entry in enumerate(table.split(b"\xff")[:count]):
            for ch in entry.split(b"\xfe")[0].decode("utf-8", "replace"):
                glyphs.setdefault(ord(ch), bitmaps[glyph])
        return glyphs, height
    sys.exit("render_screen: not a PSF font: " + path)


def block(cp, height):
    """The block characters a console font may leave out."""
    half = height // 2
    rows = {
        0x2580: [0xFF] * half + [0] * (height - half),  # upper half
        0x2584: [0] * half + [0xFF] * (height - half),  # lower half
        0x2588: [0xFF] * height,
        0x258C: [0xF0] * height,  # left half
        0x2590: [0x0F] * height,  # right half
        0x2593: [0xEE, 0xBB] * (height // 2),  # dark shade
    }.get(cp)
    return bytes(rows) if rows else None


def stretches(cp):
    """VGA repeats the eighth column into the ninth for code page 437's
    line-drawing codes C0 to DF, so that horizontal lines join."""
    try:
        code = chr(cp).encode("cp437")[0]
    except (UnicodeEncodeError, ValueError):
        return False
    return 0xC0 <= code <= 0xDF


def read_cells(path):
    with open(path) as f:
        lines = [line.split() for line in f.read().splitlines()]
    if len(lines) != ROWS or any(len(line) != COLUMNS for line in lines):
        sys.exit("render_screen: %s does not hold 25 rows of 80 cells" % path)
    return [[tuple(int(v, 16) if i == 0 else int(v) for i, v in enumerate(cell.split("/")))
             for cell in line] for line in lines]


# The palette index of a transparent pixel (icons only).
CLEAR = len(PALETTE)


def png(width, height, rows, transparent=False):
    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body +
                struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    palette = PALETTE + [(0, 0, 0)] if transparent else PALETTE
    alpha = chunk(b"tRNS", bytes([255] * len(PALETTE) + [0])) if transparent else b""
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0)) +
            chunk(b"PLTE", b"".join(bytes(c) for c in palette)) + alpha +
            chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))


def icon(rows, height, region, size):
    """The cells of region (left, top, columns, rows) at 8 pixels a cell,
    centred in a transparent square."""
    left, top, columns, count = region
    width = columns * 8
    if width > size or count * height > size:
        sys.exit("render_screen: the region does not fit in %d pixels" % size)
    square = [[CLEAR] * size for _ in range(size)]
    x0, y0 = (size - width) // 2, (size - count * height) // 2
    for y in range(count * height):
        source = rows[top * height + y]
        square[y0 + y][x0:x0 + width] = [
            source[(left + x // 8) * CELL_WIDTH + x % 8] for x in range(width)]
    return square


def main():
    args = sys.argv[1:]
    if not (len(args) == 3 or (len(args) == 6 and args[3] == "--icon")):
        sys.exit(__doc__.split("\n\n")[1])
    glyphs, height = load_psf(args[0])
    cells = read_cells(args[1])
    missing = set()
    rows = [[0] * (COLUMNS * CELL_WIDTH) for _ in range(ROWS * height)]
    for r, line in enumerate(cells):
        for c, (cp, fg, bg) in enumerate(line):
            if cp == 0:
                cp = 0x20
            bitmap = glyphs.get(cp) or block(cp, height)
            if bitmap is None:
                missing.add(cp)
                bitmap = glyphs[ord("?")]
            fg &= 15
            for y in range(height):
                bits = bitmap[y]
                out = rows[r * height + y]
                x0 = c * CELL_WIDTH
                for x in range(8):
                    out[x0 + x] = fg if bits & (0x80 >> x) else bg
                ninth = bits & 1 and stretches(cp)
                out[x0 + 8] = fg if ninth else bg
    for cp in sorted(missing):
        print("render_screen: the font has no U+%04X; drawn as ?" % cp, file=sys.stderr)
    if len(args) == 6:
        region = tuple(int(v) for v in args[4].split(","))
        size = int(args[5])
        picture = png(size, size, icon(rows, height, region, size), transparent=True)
    else:
        picture = png(COLUMNS * CELL_WIDTH, ROWS * height, rows)
    with open(args[2], "wb") as f:
        f.write(picture)


if __name__ == "__main__":
    main()
