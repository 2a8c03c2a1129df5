#!/usr/bin/env python3
"""Writes the sample all-files list BOARD.LST and its control file LSTWRAP.CTL
in code page 437 with CR LF line ends. Run it from any folder; the files land
beside this script."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
WIDTH = 78  # inside the heading's box

def top():
    return "╔" + "═" * WIDTH + "╗"

def name_line(text):
    return "║ " + text.ljust(WIDTH - 1) + "║"

def bottom():
    return "╚" + "═" * WIDTH + "╝"

def heading(name):
    return [top(), name_line(name), bottom()]

BANNER = [
    "┌──────────────────────────────────────────┐",
    "│  The Quillmoor Lantern BBS               │",
    "│  All files, area by area - 14-03-1995    │",
    "└──────────────────────────────────────────┘",
    "",
]

AREAS = [
    ("General Utilities", [
        ("LNTMENU1.ZIP", 124330, "02-14-95", ["Lantern Menu v1.0 - colourful DOS menu shell", "with mouse support and password per entry."]),
        ("DSKSORT3.ZIP", 41872, "11-03-94", ["Disk Sorter 3.2: sorts directory entries by", "name, size or date, in place. Freeware."]),
        ("UNDEL22.ARJ", 63011, "09-22-94", ["Second Chance undelete utility, recovers files", "from FAT disks, with a safe preview mode."]),
        ("TIMEKPR.ZIP", 18204, "01-05-95", ["Tiny clock that sets the PC time by modem from", "a time service, TSR under 4K."]),
    ]),
    ("Communications", [
        ("QTERM14.ZIP", 287554, "12-30-94", ["Quillterm 1.4 terminal: ANSI colours, batch", "transfers, scripting, 200 dialing entries."]),
        ("OFFMAIL2.ZIP", 158920, "10-17-94", ["Offline mail reader for mail packets, threads", "replies, tag lines and an address book."]),
        ("SERDRV5.ZIP", 22406, "06-08-94", ["Serial port driver with a 16-byte receive queue."]),
    ]),
    ("Games & Puzzles", [
        ("MOORCHSS.ZIP", 210338, "03-01-95", ["Moorland Chess: 3D board, 8 levels, opening", "book of 4000 positions, VGA required."]),
        ("TILEPZL.ZIP", 95112, "08-19-94", ["Sliding tile puzzle with 40 pictures and a", "picture editor. Ages 6 and up."]),
        ("DRGNHNT2.ZIP", 402207, "02-02-95", ["Dragon Hunt II door game for your BBS, up to", "8 nodes, daily tournaments, ANSI graphics."]),
        ("WORDMZE.ZIP", 37540, "07-27-94", ["Word maze generator, prints puzzles on any", "dot-matrix or laser printer."]),
    ]),
    ("Graphics and Fonts", [
        ("PIXVIEW6.ZIP", 176002, "01-19-95", ["PixView 6: shows GIF, PCX, BMP and TGA files,", "slide shows, fast on 286 machines."]),
        ("FNTPACK1.ZIP", 88650, "05-12-94", ["Twelve screen fonts for EGA/VGA text mode with", "a loader and a font editor."]),
        ("ANSIDRAW.ZIP", 131876, "11-29-94", ["ANSI drawing program for BBS screens, with", "blocks, colours, undo and animation."]),
    ]),
    ("Programming", [
        ("TINYASM2.ZIP", 74321, "10-03-94", ["Tiny Assembler 2.0, makes COM files from 8086", "source, macros, listing file."]),
        ("PASLIB33.ZIP", 119804, "02-21-95", ["Pascal unit library: windows, menus, mouse,", "B-tree files. Source included."]),
        ("BASICREF.ZIP", 51230, "04-16-94", ["Quick reference for BASIC keywords, in", "hypertext, pops up from the editor."]),
        ("CRCKIT.ZIP", 9844, "12-02-94", ["CRC-16 and CRC-32 routines in C and assembly."]),
    ]),
    ("Text Files & Stories", [
        ("HARBOUR.TXT", 28811, "06-30-94", ["Short story: the lighthouse keeper's last", "winter, a ghost story in five parts."]),
        ("MODEMFAQ.ZIP", 45019, "01-11-95", ["Questions and answers on modems, init strings", "and error correction, 1995 edition."]),
        ("SYSOPTIP.TXT", 16320, "09-09-94", ["Tips for new sysops: backups, nodes, doors."]),
    ]),
]

def file_lines(name, size, date, description):
    size_text = f"{size:,}"
    first = f"{name:<13}{size_text:>9}  {date}  {description[0]}"
    lines = [first]
    for more in description[1:]:
        lines.append(" " * 34 + more)
    return lines

def list_lines():
    lines = list(BANNER)
    for area, files in AREAS:
        lines += heading(area)
        for entry in files:
            lines += file_lines(*entry)
        lines.append("")
        lines.append(f"   {len(files)} files in this area")
        lines.append("")
    lines.append("-- End of the all-files list --")
    return lines

def control_lines():
    return [
        "LSTWRAP control file for the all-files list of the Quillmoor Lantern BBS.",
        "",
        "The block below shows an area heading as the list has it: the first",
        "header line is empty, the next one is the line every heading starts",
        "with, and the run of @ marks the columns of the area's name.",
        "",
        "BEGINHEAD",
        "",
        top(),
        "║ " + "@" * 40 + " " * (WIDTH - 41) + "║",
        bottom(),
        "ENDHEAD",
        "",
        "Lines after ENDHEAD are never read.",
    ]

def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp437")
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)

if __name__ == "__main__":
    write("BOARD.LST", list_lines())
    write("LSTWRAP.CTL", control_lines())
