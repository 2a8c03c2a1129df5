#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets into tests/fuzz/corpus/<target>/.

Usage: make_corpus.py ALLFILES.EXE   (the bundled sample converted, as
scripts/sample.sh makes it). Each seed is a small file for one rule, in the
input layout its target's source describes.
"""
import pathlib
import struct
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent.parent / "scripts"))
import dos_pack  # noqa: E402  (the DOS viewers' packer, for packed-image seeds)

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent.parent / "examples"
CORPUS = HERE / "corpus"

ESC = b"\x1b"
ENTER, DOWN, UP, PGDN, PGUP, HOME, END, F1 = b"\r", ESC + b"[B", ESC + b"[A", ESC + b"[6~", ESC + b"[5~", ESC + b"[H", ESC + b"[F", ESC + b"OP"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def crlf(*lines):
    return b"".join(line + b"\r\n" for line in lines)


OWN_FILE, BARE_OWN_FILE = 2, 6  # where the viewer finds the file (flag bits 1 and 2)


def viewer_seed(keys, tail, every_byte=False, place=0):
    return bytes([(1 if every_byte else 0) | place, len(keys)]) + keys + tail


VIEW, VIEW_LANGUAGE, VIEW_DUTCH = 8, 16, 32  # through `lstwrap view` (flag bits 3, 4, 5)
EN_MARKS = b"Press <ENTER> to continue ..\0F1 - Help, Esc - End, Use cursorkeys to move and Enter to choose\0"


def view_seed(keys, start, tail, flags=0):
    """`lstwrap view` on the own file, whose viewer region begins with `start`."""
    return bytes([OWN_FILE | VIEW | flags, len(keys)]) + keys + bytes([len(start)]) + start + tail


def mz_header(paragraphs=2, pe_at=0):
    header = bytearray(16 * paragraphs)
    header[0:2] = b"MZ"
    header[8] = paragraphs
    if pe_at:
        header[0x3C:0x40] = struct.pack("<I", pe_at)
    return bytes(header)


def index(lead, areas, marker=b"<NO MORE AREA'S>"):
    text = lead + b"\r\n"
    for position, name in areas:
        text += position + b"\r\n" + name + b"\r\n"
    return text + marker + b"\r\n"


def viewer_file(index_text, list_copy):
    """From offset 39999: the blank that ends region 1, the index, blanks to 55000, the list copy."""
    return b" " + index_text + b" " * (15000 - len(index_text)) + list_copy


def converter_seed(control, listing, viewer_size=35000, dutch=False, earlier=None, keys=b"", room=None):
    flags = (1 if dutch else 0) | (2 if earlier is not None else 0) | (4 if room is not None else 0)
    earlier = earlier or b""
    head = struct.pack("<BHHHBI", flags, viewer_size, len(control), len(earlier), len(keys), room or 0)
    assert len(head) == 12
    return head + control + earlier + keys + listing


def main():
    sample = pathlib.Path(sys.argv[1]).read_bytes()
    tail = sample[39999:]
    ctl = (EXAMPLES / "LSTWRAP.CTL").read_bytes()
    board = (EXAMPLES / "BOARD.LST").read_bytes()

    # The viewer: the sample and small hand-made files, one rule each.
    write("viewer", "sample-browse", viewer_seed(ENTER + DOWN + ENTER + PGDN + PGDN + END + HOME + ESC + ESC, tail))
    write("viewer", "sample-help", viewer_seed(ENTER + F1 + ENTER + ENTER + F1 + ENTER + ESC + ESC, tail))
    write("viewer", "view-elf-marks", view_seed(ENTER + DOWN + ENTER + ESC + ESC, b"\x7fELF" + bytes(12) + EN_MARKS, tail))
    write("viewer", "view-dos-packed", view_seed(ENTER + ENTER + ESC + ESC, mz_header() + dos_pack.compress(EN_MARKS * 2), tail))
    write("viewer", "view-pc-marks", view_seed(ENTER + ESC, mz_header(4, 0x40) + b"PE\0\0" + EN_MARKS, tail))
    write("viewer", "view-no-edition", view_seed(ENTER, mz_header(), tail))
    write("viewer", "view-dutch", view_seed(ENTER + ENTER + ESC + ESC, mz_header(), tail, VIEW_LANGUAGE | VIEW_DUTCH))
    write("viewer", "view-no-program", view_seed(ENTER, b"", tail, VIEW_LANGUAGE))
    write("viewer", "sample-own-file", viewer_seed(ENTER + DOWN + ENTER + PGDN + ESC + ESC, tail, place=OWN_FILE))
    write("viewer", "sample-bare-own-file", viewer_seed(ENTER + ENTER + END + ESC + ESC, tail, place=BARE_OWN_FILE))
    write("viewer", "sample-menu-ends", viewer_seed(ENTER + END + ENTER + PGUP + ESC + HOME + UP + ENTER, tail, True))
    listing = b"\x0c\r\n\x0c\r\nHEAD one\r\nline a\r\n\x0c\r\nHEAD two\r\nline b\r\n"
    small = viewer_file(index(b"1", [(b"45128", b"one"), (b"45128", b"two")]), listing)
    write("viewer", "two-areas", viewer_seed(ENTER + ENTER + ESC + DOWN + ENTER + ESC + ESC, small))
    write("viewer", "no-marker", viewer_seed(ENTER, viewer_file(index(b"2", [(b"45128", b"x")], b"<no more area's>"), b"")))
    write("viewer", "no-areas", viewer_seed(ENTER, viewer_file(index(b"1", []), listing)))
    write("viewer", "cut-short", viewer_seed(ENTER, b" 1\r\n45128\r\n"))
    write("viewer", "position-overflow", viewer_seed(ENTER + ENTER, viewer_file(index(b"1", [(b"99999999999", b"big")]), listing)))
    write("viewer", "position-small", viewer_seed(ENTER + ENTER, viewer_file(index(b"1", [(b"1500", b"low")]), listing)))
    write("viewer", "name-line-zero", viewer_seed(ENTER + ENTER + PGDN, viewer_file(index(b"0", [(b"45128", b"")]), listing)))
    write("viewer", "controls-in-names", viewer_seed(ENTER + ENTER, viewer_file(index(b"1", [(b"45128", bytes(range(1, 32)) + b"\x7f\xff")]), listing)))
    long_area = b"\x0c\r\nHEAD long\r\n" + b"".join(b"line %d\r\n" % i for i in range(1600))
    write("viewer", "long-area", viewer_seed(ENTER + ENTER + END + PGDN + UP + ESC + ESC, viewer_file(index(b"1", [(b"45128", b"long")]), long_area)))

    # The converter: the sample and one file per rule.
    write("converter", "sample", converter_seed(ctl, board))
    write("converter", "sample-dutch-earlier", converter_seed(ctl, board, dutch=True, earlier=b"an earlier file"))
    write("converter", "sample-lf", converter_seed(ctl.replace(b"\r\n", b"\n"), board.replace(b"\r\n", b"\n")))
    write("converter", "sample-esc", converter_seed(ctl, board, keys=b"a" + ESC))
    write("converter", "sample-disk-full", converter_seed(ctl, board, earlier=b"kept", room=50000))
    write("converter", "viewer-missing", converter_seed(ctl, board, viewer_size=0))
    write("converter", "viewer-too-big", converter_seed(ctl, board, viewer_size=40000))
    simple_ctl = crlf(b"free text", b"BEGINHEAD", b"AREA", b"  @@@@@@@@@@", b"ENDHEAD")
    simple = crlf(b"banner", b"AREA", b"  First area", b"file1", b"AREA", b"  Second", b"file2")
    write("converter", "two-areas", converter_seed(simple_ctl, simple))
    write("converter", "no-heading", converter_seed(simple_ctl, crlf(b"nothing", b"here")))
    write("converter", "heading-at-end", converter_seed(simple_ctl, crlf(b"AREA")))
    write("converter", "names-with-controls", converter_seed(simple_ctl, b"AREA\r\n  na\nme\r\rAREA\n\r  \x00x\x1ay"))
    write("converter", "bad-control", converter_seed(crlf(b"BEGINHEAD", b"ENDHEAD"), simple))
    write("converter", "no-control", converter_seed(b"", simple))
    many = b"".join(b"AREA\r\n  name %d\r\n" % i for i in range(460))
    write("converter", "many-areas", converter_seed(simple_ctl, many))

    # The pattern formatter: the programs' patterns and their edge values.
    def num16(v):
        return b"\x00" + struct.pack("<h", v)

    def dbl(v):
        return b"\x02" + struct.pack("<d", v)

    def txt(t):
        return b"\x03" + bytes([len(t)]) + t

    write("format", "searching-line", bytes([2]) + num16(1234) + num16(56) + b"Searching line ######, _,###% completed")
    write("format", "searching-overflow", bytes([2]) + dbl(1234567) + num16(100) + b"Searching line ######, _,###% completed")
    write("format", "found", bytes([1]) + num16(7) + b"Currently found #### area's")
    write("format", "last-area", bytes([1]) + txt(b"Some area") + b"Last area found : \\" + b" " * 55 + b"\\")
    write("format", "converting", bytes([1]) + txt(b"BOARD.LST") + b"Converting & to ALLFILES.EXE")
    write("format", "rounding", bytes([1]) + dbl(-2.5) + b"##")
    write("format", "decimals", bytes([2]) + dbl(0.005) + dbl(1e30) + b"#.## and ##,###.#")
    write("format", "no-field", bytes([1]) + num16(1) + b"no field here")
    write("format", "wrong-kind", bytes([1]) + txt(b"x") + b"###")
    write("format", "plain-field", bytes([8 | 1]) + num16(-32768) + b"abcdef")

    # The key decoder: the sequences of every terminal form, split or not.
    keys = [UP + DOWN + b"\x1b[1;5C" + b"\x1bOD", b"\x1b[11~\x1b[24~\x1b[[A\x1b[[E", b"\r\n\r\r\n\n\x7f",
            b"\x1b[" + b";" * 40 + b"Aq", b"\x1b[" + b"1" * 300 + b"~z", b"\x1bx\x1b\x1b[A\x1b", b"\xc3\xa9\xe2\x94\x80\xf0\x9f\x98\x80\xc3",
            b"\x1b[?1;2c\x1b[I\x1bO5X\x1b[1$\x1b[2^"]
    for i, k in enumerate(keys):
        write("keys", "keys-%d" % i, k)


if __name__ == "__main__":
    main()
