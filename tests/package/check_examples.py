#!/usr/bin/env python3
"""Converts each example (a folder with LSTWRAP.CTL and one list) with
LSTWRAP and, where given, lstwrap, and checks that ALLFILES.EXE holds the
expected areas and that the viewer's search finds each one by its name.

  check_examples.py (--examples DIR | --source ROOT) --LSTWRAP PROGRAM
                    [--lstwrap PROGRAM] [--viewer-dir DIR]

DIR holds the example folders as installed (box, rules, oneline, sample):
an installed lstwrap must then find its viewer files itself. ROOT is the
source tree (examples/ and examples/styles/). Without
--viewer-dir a stand-in viewer file is used: the converter copies it byte
for byte and never runs it."""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import allfiles  # noqa: E402

STYLE_AREAS = [b"Utilities", b"Communications", b"Games & Puzzles", b"Text Files"]
EXPECTED = {
    "box": STYLE_AREAS,
    "rules": STYLE_AREAS,
    "oneline": STYLE_AREAS,
    "sample": [b"General Utilities", b"Communications", b"Games & Puzzles",
               b"Graphics and Fonts", b"Programming", b"Text Files & Stories"],
}

failures = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message)


def list_name(folder):
    lists = [n for n in os.listdir(folder) if n.upper().endswith(".LST")]
    if len(lists) != 1:
        raise SystemExit(f"{folder}: expected one .LST file, found {lists}")
    return lists[0]


checked = 0


def check_output(label, path, expected):
    global checked
    checked += 1
    with open(path, "rb") as f:
        data = f.read()
    name_line, areas = allfiles.read_index(data)
    names = [name for _, name in areas]
    if names != expected:
        fail(f"{label}: areas {names}, expected {expected}")
        return
    for position, name in areas:
        lines = allfiles.find_area(data, position, name, name_line)
        if not lines or len(lines) < name_line or name not in lines[name_line - 1]:
            fail(f"{label}: the viewer does not find area {name!r} (heading line {name_line})")


def viewer_files(work, viewer_dir):
    if viewer_dir:
        return viewer_dir
    stand_in = os.path.join(work, "stand-in")
    os.makedirs(stand_in)
    # A pc viewer's headers (MZ, at 3Ch the offset of "PE\0\0"), the default
    # target's kind.
    stand_in_bytes = bytearray(b"MZ" + b"\0" * 998)
    stand_in_bytes[0x3C:0x40] = (0x40).to_bytes(4, "little")
    stand_in_bytes[0x40:0x44] = b"PE\0\0"
    for name in ("LSTWRAP.OVL", "LSTWRAP.OV2"):
        with open(os.path.join(stand_in, name), "wb") as f:
            f.write(bytes(stand_in_bytes))
    return stand_in


def run(label, command, cwd):
    global checked
    done = subprocess.run(command, cwd=cwd, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)
    if done.returncode != 0:
        checked += 1
        fail(f"{label}: {command} ended with {done.returncode}: "
             f"{done.stderr.decode(errors='replace')}{done.stdout.decode(errors='replace')[-400:]}")
        return False
    return True


def main():
    parser = argparse.ArgumentParser()
    where = parser.add_mutually_exclusive_group(required=True)
    where.add_argument("--examples")
    where.add_argument("--source")
    parser.add_argument("--LSTWRAP", dest="LSTWRAP", required=True)
    parser.add_argument("--lstwrap")
    parser.add_argument("--viewer-dir")
    args = parser.parse_args()
    for name in ("examples", "source", "LSTWRAP", "lstwrap", "viewer_dir"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))

    if args.examples:
        folder_of = lambda style: os.path.join(args.examples, style)  # noqa: E731
        present = sorted(os.listdir(args.examples))
        if sorted(EXPECTED) != present:
            fail(f"{args.examples} holds {present}, expected {sorted(EXPECTED)}")
    else:
        examples = os.path.join(args.source, "examples")
        folder_of = lambda style: (examples if style == "sample"  # noqa: E731
                                   else os.path.join(examples, "styles", style))
    with tempfile.TemporaryDirectory() as work:
        viewers = viewer_files(work, args.viewer_dir)
        for style, expected in EXPECTED.items():
            source = folder_of(style)
            if not os.path.isdir(source):
                fail(f"{source}: no such folder")
                continue
            name = list_name(source)

            # LSTWRAP: everything in the current directory.
            here = os.path.join(work, style + "-LSTWRAP")
            shutil.copytree(source, here, ignore=shutil.ignore_patterns("styles"))
            shutil.copy(os.path.join(viewers, "LSTWRAP.OVL"), here)
            if run(f"{style} (LSTWRAP)", [args.LSTWRAP, name, "/E"], here):
                check_output(f"{style} (LSTWRAP)", os.path.join(here, "ALLFILES.EXE"), expected)

            # lstwrap: paths, the output into another folder. Installed, it
            # finds its own viewer files, for each target; in the source tree
            # it is given the ones used above.
            if args.lstwrap:
                if args.examples:
                    # The default target is pc; the pc and DOS files are
                    # installed where the build made them.
                    data = os.path.dirname(args.examples)
                    variants = [("linux", ["-t", "linux"])]
                    if os.path.isdir(os.path.join(data, "pc")):
                        variants.append(("default", []))
                    if os.path.isdir(os.path.join(data, "dos")):
                        variants.append(("dos", ["-t", "dos"]))
                else:
                    variants = [("given viewers", ["--viewer-dir", viewers])]
                for label, options in variants:
                    out = os.path.join(work, f"{style} lstwrap {label}", "ALLFILES.EXE")
                    os.makedirs(os.path.dirname(out))
                    command = [args.lstwrap, "-q", *options, "-o", out, os.path.join(source, name)]
                    if run(f"{style} (lstwrap, {label})", command, work):
                        check_output(f"{style} (lstwrap, {label})", out, expected)

    print(f"{checked - len(failures)} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
