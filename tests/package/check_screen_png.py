#!/usr/bin/env python3
"""Runs scripts/screens.sh on the menu screen and checks the picture: a
640 x 400 RGB PNG whose pixels show the cells in the VGA colours with the
8 x 16 font (the menu box's double line in light cyan on blue, the
highlighted entry on light grey, the status row's background blue), and that
a blinking cell is drawn lit.

  check_screen_png.py ROOT BUILD_DIR"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT, BUILD = sys.argv[1], sys.argv[2]

BLUE, LIGHT_GREY, LIGHT_CYAN, YELLOW = (0, 0, 0xAA), (0xAA, 0xAA, 0xAA), (0x55, 0xFF, 0xFF), (0xFF, 0xFF, 0x55)
failures = []
checks = 0


def check(ok, message):
    global checks
    checks += 1
    if not ok:
        failures.append(message)
        print("FAIL: " + message)


def read_png(path):
    """(width, height, rows of (r, g, b)) of an 8-bit RGB PNG without filters."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])[0]
        assert zlib.crc32(kind + body) & 0xFFFFFFFF == crc, f"bad CRC in {kind}"
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type = header[:4]
    assert (depth, colour_type) == (8, 2), "not 8-bit RGB"
    raw = zlib.decompress(idat)
    stride = 1 + 3 * width
    rows = []
    for y in range(height):
        line = raw[y * stride:(y + 1) * stride]
        assert line[0] == 0, "unexpected PNG filter"
        rows.append([tuple(line[1 + 3 * x:4 + 3 * x]) for x in range(width)])
    return width, height, rows


def cell_pixels(rows, row, column):
    """The 16 scanlines of 8 pixels of cell (row, column), both from 1."""
    return [rows[(row - 1) * 16 + y][(column - 1) * 8:column * 8] for y in range(16)]


def main():
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["bash", os.path.join(ROOT, "scripts", "screens.sh"), "--build", BUILD,
                        "--out", out, "--cells", "menu"], check=True, stdout=subprocess.DEVNULL)
        width, height, rows = read_png(os.path.join(out, "menu.png"))
        check((width, height) == (640, 400), f"menu.png is {width} x {height}, not 640 x 400")
        with open(os.path.join(out, "menu.cells"), "rb") as f:
            cells = f.read()
        glyph = lambda r, c: cells[2 * ((r - 1) * 80 + c - 1)]  # noqa: E731
        attribute = lambda r, c: cells[2 * ((r - 1) * 80 + c - 1) + 1]  # noqa: E731

        # Row 25, column 80: a blank of the yellow-on-blue status row.
        check(glyph(25, 80) == 32, "the status row's last cell is not a blank")
        check(all(p == BLUE for line in cell_pixels(rows, 25, 80) for p in line),
              "the status row's last cell is not all blue")

        # The menu box's top: the double line (205) has scanlines 5 and 7 lit.
        top = [c for c in range(1, 81) if glyph(4, c) == 0xCD]
        check(bool(top), "no double line in row 4")
        if top:
            pixels = cell_pixels(rows, 4, top[0])
            check(pixels[5] == [LIGHT_CYAN] * 8 and pixels[7] == [LIGHT_CYAN] * 8,
                  "the box's double line is not light cyan on scanlines 5 and 7")
            check(pixels[0] == [BLUE] * 8 and pixels[6] == [BLUE] * 8,
                  "the box's double line has no blue between and above its lines")

        # The highlighted entry: black on light grey.
        lit = [(r, c) for r in range(7, 22) for c in range(1, 81)
               if attribute(r, c) == 0x70 and glyph(r, c) == 32]
        check(bool(lit), "no highlighted blank in the menu")
        if lit:
            check(all(p == LIGHT_GREY for line in cell_pixels(rows, *lit[0]) for p in line),
                  "the highlight's blank is not light grey")

        # A blinking cell is shown lit: full blocks, blinking yellow on blue.
        blink = os.path.join(out, "blink.cells")
        with open(blink, "wb") as f:
            f.write(bytes([0xDB, 0x8E | 0x10]) * 2000)
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "screens", "render_png.py"),
                        blink, os.path.join(out, "blink.png")], check=True)
        _, _, blink_rows = read_png(os.path.join(out, "blink.png"))
        check(all(p == YELLOW for p in blink_rows[0] + blink_rows[399]),
              "a blinking full block is not drawn in its colour")

    print(f"{checks - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
