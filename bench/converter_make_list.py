#!/usr/bin/env python3
"""Writes a synthetic all-files list in code page 437 for the converter
benchmark: box-drawing headings with names of at most 20 characters and
realistic file lines, CR LF line ends.

    converter_make_list.py OUT.LST MEGABYTES AREAS
"""
import random
import sys

WIDTH = 78
WORDS = ("archive utility shareware freeware menu shell terminal offline reader "
         "door game chess puzzle font viewer editor compiler library source "
         "driver modem fax scanner printer sound music graphics picture slide "
         "show database address book calendar clock backup restore disk sort "
         "compress virus scan text story guide reference tutorial windows").split()
EXTS = ("ZIP", "ARJ", "LZH", "EXE", "TXT", "ZOO")


def heading(name):
    top = "╔" + "═" * WIDTH + "╗"
    middle = "║ " + name.ljust(WIDTH - 1) + "║"
    bottom = "╚" + "═" * WIDTH + "╝"
    return (top + "\r\n" + middle + "\r\n" + bottom + "\r\n").encode("cp437")


def file_lines(rnd):
    name = "".join(rnd.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789") for _ in range(rnd.randint(4, 8)))
    size = f"{rnd.randint(1000, 2_000_000):,}"
    date = f"{rnd.randint(1, 12):02d}-{rnd.randint(1, 28):02d}-9{rnd.randint(0, 5)}"
    words = " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(5, 9)))
    first = f"{name + '.' + rnd.choice(EXTS):<13}{size:>9}  {date}  {words[:44]}"
    lines = first + "\r\n"
    if rnd.random() < 0.4:
        more = " ".join(rnd.choice(WORDS) for _ in range(rnd.randint(3, 7)))
        lines += " " * 34 + more[:44] + "\r\n"
    return lines.encode("ascii")


def main():
    out, megabytes, areas = sys.argv[1], float(sys.argv[2]), int(sys.argv[3])
    target = int(megabytes * 1024 * 1024)
    per_area = target // areas
    rnd = random.Random(1995)
    # Drawing lines from a pool keeps a 100 MB list quick to make.
    pool = [file_lines(rnd) for _ in range(20000)]
    with open(out, "wb") as f:
        f.write(b"  A synthetic all-files list for the converter benchmark\r\n\r\n")
        written = 0
        for area in range(areas):
            name = f"Area {area + 1} " + rnd.choice(WORDS).capitalize()
            chunk = [heading(name[:20])]
            size = len(chunk[0])
            while size < per_area:
                line = pool[rnd.randrange(len(pool))]
                chunk.append(line)
                size += len(line)
            data = b"".join(chunk)
            f.write(data)
            written += len(data)


if __name__ == "__main__":
    main()
