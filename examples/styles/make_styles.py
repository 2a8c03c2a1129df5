#!/usr/bin/env python3
"""Writes one small all-files list and its control file for each common style
of area heading, in code page 437 with CR LF line ends, into a folder of its
own beside this script:

  box/      a box of double lines with the name centred inside it
  rules/    a rule of dashes above and below a name line that starts with a
            fixed text
  oneline/  a one-line heading "Area 12 : name"

Each control file explains in its free text why its header block looks as it
does. Run it from any folder."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# (area name, files); each file is (name, size, date, description)
AREAS = [
    ("Utilities", [
        ("ZIPFIND.ZIP", 31204, "03-02-95", "Finds a file inside ZIP archives on every drive."),
        ("CLOCKFIX.ZIP", 8110, "11-14-94", "Keeps the DOS clock right across midnight."),
    ]),
    ("Communications", [
        ("TERMLITE.ZIP", 99870, "01-08-95", "Small terminal program with ZMODEM transfers."),
    ]),
    ("Games & Puzzles", [
        ("MINEDIG.ZIP", 45512, "12-24-94", "Mine digging puzzle, 5 levels, VGA colours."),
        ("CROSSWRD.ZIP", 61044, "07-30-94", "Crossword maker that prints on any printer."),
    ]),
    ("Text Files", [
        ("BBSLIST.TXT", 12688, "02-27-95", "Boards in the area, with numbers and hours."),
    ]),
]

FOOTER = ["", "-- End of the all-files list --"]


def file_line(name, size, date, description):
    return f"{name:<13}{size:>8,}  {date}  {description}"


def area_body(files):
    return [file_line(*f) for f in files] + [""]


def board_banner(style):
    return [f"Harbourlight BBS - all files ({style} headings)", ""]


# --- A box of double lines, the name centred -------------------------------
BOX_WIDTH = 58  # inside the box


def box_heading(name):
    return ["╔" + "═" * BOX_WIDTH + "╗",
            "║" + name.center(BOX_WIDTH) + "║",
            "╚" + "═" * BOX_WIDTH + "╝"]


def box_control():
    return [
        "Control file for a list whose areas open with a box of double lines:",
        "",
        "  top line, name line, bottom line.",
        "",
        "The header block's first line is empty, so the box's top line is header",
        "line 2 (the lead line every heading starts with) and the @ run stands in",
        "header line 3. The converter then reads the line after the top line and",
        "cuts the name from it, and the viewer looks for the name in heading",
        "line 2: the same line. Without the empty line the name would be cut",
        "from the top line itself. Blanks around the name are removed.",
        "",
        "BEGINHEAD",
        "",
        "╔" + "═" * BOX_WIDTH + "╗",
        "║" + "@" * BOX_WIDTH + "║",
        "╚" + "═" * BOX_WIDTH + "╝",
        "ENDHEAD",
    ]


# --- A rule of dashes above and below the name -----------------------------
RULE = "-" * 78
RULE_PREFIX = "Files in "


def rules_heading(name):
    return [RULE, RULE_PREFIX + name, RULE]


def rules_control():
    return [
        "Control file for a list whose areas open with a rule of dashes above and",
        "below the name line:",
        "",
        RULE,
        RULE_PREFIX + "Games & Puzzles",
        RULE,
        "",
        "Every line of the list is compared with the lead line (the first header",
        "line that is not blank). The rule cannot be the lead line: the rule",
        "below the name is the same as the one above, so it would open a second",
        "heading each time and take the first file line for an area's name.",
        "The lead line is the fixed start of the name line instead, \"Files in\";",
        "the @ run in the next header line marks the name's columns in that same",
        "line (the name is cut from the heading's first line when the @ run",
        "stands in header line 1 or 2). The rules are copied as plain lines: the",
        "one above a name ends the area before it.",
        "",
        "BEGINHEAD",
        RULE_PREFIX.rstrip(),
        " " * len(RULE_PREFIX) + "@" * 60,
        "ENDHEAD",
    ]


# --- A one-line heading "Area 12 : name" ------------------------------------
FIRST_AREA_NUMBER = 10


def oneline_heading(number, name):
    return [f"Area {number:2} : {name}"]


def oneline_control():
    return [
        "Control file for a list whose areas open with one line such as",
        "",
        "Area 12 : Games & Puzzles",
        "",
        "The lead line \"Area\" is the fixed start of every heading; the @ run in",
        "the next header line marks the name's columns in that same line. The",
        "area numbers take two columns, so every name starts in column 11.",
        "",
        "BEGINHEAD",
        "Area",
        " " * 10 + "@" * 70,
        "ENDHEAD",
    ]


def list_lines(style, heading_for):
    lines = board_banner(style)
    for number, (name, files) in enumerate(AREAS, FIRST_AREA_NUMBER):
        lines += heading_for(number, name)
        lines += area_body(files)
    return lines + FOOTER


STYLES = {
    "box": ("BOXED.LST", lambda n, name: box_heading(name), box_control),
    "rules": ("RULES.LST", lambda n, name: rules_heading(name), rules_control),
    "oneline": ("ONELINE.LST", oneline_heading, oneline_control),
}


def write(path, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp437")
    with open(path, "wb") as f:
        f.write(data)


if __name__ == "__main__":
    for style, (list_name, heading_for, control) in STYLES.items():
        folder = os.path.join(HERE, style)
        os.makedirs(folder, exist_ok=True)
        write(os.path.join(folder, list_name), list_lines(style, heading_for))
        write(os.path.join(folder, "LSTWRAP.CTL"), control())
