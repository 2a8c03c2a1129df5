#!/usr/bin/env python3
"""Renders a screen of cells (25 rows of 80 cells, each a code page 437 byte
and a PC text attribute, as screen_dump writes them) as a 640 x 400 PNG in
the 16 VGA colours, with the IBM VGA 8 x 16 font of Debian's console-data
package. Blinking cells are shown lit: the blink bit only chooses blinking,
the glyph is drawn in its foreground colour on the background of bits 4-6.

  render_png.py CELLS PNG [--font PSF]

Needs nothing beyond Python's own zlib and gzip."""
import argparse
import gzip
import struct
import sys
import zlib

DEFAULT_FONT = "/usr/share/consolefonts/default8x16.psf.gz"
ROWS, COLUMNS = 25, 80
GLYPH_WIDTH, GLYPH_HEIGHT = 8, 16

# The VGA text palette: the 16 colours of the PC's text mode.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]


def load_font(path):
    """256 glyphs of 16 bytes from a PSF 1 or PSF 2 font in code page order."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    if data[:2] == b"\x36\x04":  # PSF 1: magic, mode, bytes per glyph
        height, offset = data[3], 4
    elif data[:4] == b"\x72\xb5\x4a\x86":  # PSF 2
        offset, _, _, count, size, height, width = struct.unpack("<7I", data[4:32])
        if width != 8 or size != height or count < 256:
            raise SystemExit(f"{path}: not an 8-pixel-wide font of 256 glyphs")
    else:
        raise SystemExit(f"{path}: not a PSF console font")
    if height != GLYPH_HEIGHT:
        raise SystemExit(f"{path}: glyphs are {height} rows high, not {GLYPH_HEIGHT}")
    glyphs = data[offset:offset + 256 * GLYPH_HEIGHT]
    return [glyphs[i * GLYPH_HEIGHT:(i + 1) * GLYPH_HEIGHT] for i in range(256)]


def render(cells, font):
    """Rows of RGB bytes, 640 pixels wide and 400 high."""
    if len(cells) != ROWS * COLUMNS * 2:
        raise SystemExit(f"a screen has {ROWS * COLUMNS * 2} bytes, not {len(cells)}")
    colours = [bytes(c) for c in PALETTE]
    scanlines = []
    for row in range(ROWS):
        cells_of_row = [(cells[2 * (row * COLUMNS + c)], cells[2 * (row * COLUMNS + c) + 1])
                        for c in range(COLUMNS)]
        for y in range(GLYPH_HEIGHT):
            line = bytearray()
            for glyph, attribute in cells_of_row:
                fg = colours[attribute & 0x0F]
                bg = colours[(attribute >> 4) & 0x07]
                bits = font[glyph][y]
                for x in range(GLYPH_WIDTH):
                    line += fg if bits & (0x80 >> x) else bg
            scanlines.append(bytes(line))
    return scanlines


def png(scanlines):
    width, height = len(scanlines[0]) // 3, len(scanlines)

    def chunk(kind, body):
        return (struct.pack(">I", len(body)) + kind + body
                + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)  # 8-bit RGB
    raw = b"".join(b"\x00" + line for line in scanlines)  # filter: none
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("cells")
    parser.add_argument("png")
    parser.add_argument("--font", default=DEFAULT_FONT)
    args = parser.parse_args()
    font = load_font(args.font)
    with open(args.cells, "rb") as f:
        cells = f.read()
    with open(args.png, "wb") as f:
        f.write(png(render(cells, font)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
