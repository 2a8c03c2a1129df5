#!/usr/bin/env python3
"""The pc viewer files and the join that makes them (scripts/pc_join.py).

    pc_join_test.py SOURCE_DIR OBJDUMP (DOS_PROGRAM WINDOWS_PROGRAM PC_FILE)...

For each built pc file: the DOS program with its header grown to 64 bytes and
its load image, entry, stack and memory untouched; the PE headers where
offset 3Ch says, on an 8-byte boundary; SizeOfHeaders, the sections' file
offsets moved by a multiple of the file alignment and their bytes the linked
program's; checksum 0; a console program for i386, subsystem 4.0, importing
from KERNEL32 only; at most 39999 bytes. Then the join's refusals.
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

SOURCE_DIR, OBJDUMP = sys.argv[1], sys.argv[2]
TRIPLES = [sys.argv[i:i + 3] for i in range(3, len(sys.argv), 3)]
sys.path.insert(0, os.path.join(SOURCE_DIR, "scripts"))
import pc_join  # noqa: E402


def read(path):
    with open(path, "rb") as f:
        return f.read()


def mz(data):
    fields = struct.unpack_from("<13H", data, 2)
    names = ("last_page", "pages", "relocations", "header_paragraphs", "min_alloc", "max_alloc", "ss", "sp",
             "checksum", "ip", "cs", "relocation_table", "overlay")
    return dict(zip(names, fields))


def image_of(data):
    fields = mz(data)
    end = fields["pages"] * 512 - (512 - fields["last_page"] if fields["last_page"] else 0)
    return data[fields["header_paragraphs"] * 16:end]


def pe(data):
    at = struct.unpack_from("<I", data, 0x3C)[0]
    machine, count, _, symbols, _, optional_size, _ = struct.unpack_from("<HHIIIHH", data, at + 4)
    optional = at + 24
    o = {
        "at": at, "machine": machine, "symbols": symbols,
        "magic": struct.unpack_from("<H", data, optional)[0],
        "file_alignment": struct.unpack_from("<I", data, optional + 36)[0],
        "os_version": struct.unpack_from("<HH", data, optional + 40),
        "subsystem_version": struct.unpack_from("<HH", data, optional + 48),
        "headers": struct.unpack_from("<I", data, optional + 60)[0],
        "checksum": struct.unpack_from("<I", data, optional + 64)[0],
        "subsystem": struct.unpack_from("<H", data, optional + 68)[0],
    }
    table = optional + optional_size
    o["headers_end"] = table + 40 * count
    o["sections"] = []
    for i in range(count):
        entry = table + 40 * i
        name = data[entry:entry + 8].rstrip(b"\0")
        virtual_size, address, raw_size, raw_at = struct.unpack_from("<IIII", data, entry + 8)
        o["sections"].append((name, address, raw_size, raw_at, virtual_size))
    return o


class BuiltFiles(unittest.TestCase):
    def test_each_pc_file(self):
        self.assertTrue(TRIPLES, "no pc file given")
        for dos_path, windows_path, pc_path in TRIPLES:
            with self.subTest(pc_file=pc_path):
                dos, windows, joined = read(dos_path), read(windows_path), read(pc_path)
                self.assertLessEqual(len(joined), 39999)

                # The DOS program: only the header grew.
                before, after = mz(dos), mz(joined)
                self.assertEqual(joined[:2], b"MZ")
                self.assertEqual(after["header_paragraphs"], 4)
                self.assertEqual(after["relocation_table"], 0x40)
                self.assertEqual(after["relocations"], before["relocations"])
                self.assertEqual(image_of(joined), image_of(dos))
                for field in ("min_alloc", "max_alloc", "ss", "sp", "ip", "cs"):
                    self.assertEqual(after[field], before[field], field)

                # The Windows program behind it.
                linked, here = pe(windows), pe(joined)
                self.assertEqual(joined[here["at"]:here["at"] + 4], b"PE\0\0")
                self.assertEqual(here["at"] % 8, 0)
                self.assertGreaterEqual(here["at"], len(dos) + 32)
                self.assertEqual(here["machine"], 0x14C)
                self.assertEqual(here["magic"], 0x10B)
                self.assertEqual(here["subsystem"], 3, "a console program")
                self.assertEqual(here["subsystem_version"], (4, 0))
                self.assertEqual(here["os_version"], (4, 0))
                self.assertEqual(here["checksum"], 0)
                self.assertEqual(here["symbols"], 0)
                alignment = here["file_alignment"]
                self.assertEqual(alignment, 512)
                self.assertGreaterEqual(here["headers"], here["headers_end"])
                self.assertEqual(here["headers"] % alignment, 0)
                first = min(s[1] for s in here["sections"])
                self.assertLessEqual(here["headers"], first, "the headers end below the first section")
                shift = here["headers"] - linked["headers"]
                self.assertEqual(shift % alignment, 0)
                for (name, address, raw_size, raw_at, size), old in zip(here["sections"], linked["sections"]):
                    self.assertEqual((name, address, size), (old[0], old[1], old[4]))
                    if old[3] == 0:
                        self.assertEqual((raw_size, raw_at), (0, 0), "zero-filled data has no file bytes")
                        continue
                    self.assertEqual(raw_at, old[3] + shift)
                    self.assertEqual(joined[raw_at:raw_at + raw_size], windows[old[3]:old[3] + old[2]], name)
                self.assertEqual(len(joined), max(s[3] + s[2] for s in here["sections"]))

                dump = subprocess.run([OBJDUMP, "-p", pc_path], capture_output=True, text=True, check=True).stdout
                dlls = [line.split(":", 1)[1].strip() for line in dump.splitlines() if "DLL Name:" in line]
                self.assertEqual(dlls, ["KERNEL32.dll"])


class Refusals(unittest.TestCase):
    def setUp(self):
        self.dos = read(TRIPLES[0][0])
        self.windows = read(TRIPLES[0][1])

    def run_join(self, dos, windows):
        with tempfile.TemporaryDirectory() as folder:
            paths = [os.path.join(folder, name) for name in ("dos", "win", "out")]
            for path, data in zip(paths, (dos, windows)):
                with open(path, "wb") as f:
                    f.write(data)
            done = subprocess.run([sys.executable, os.path.join(SOURCE_DIR, "scripts", "pc_join.py")] + paths,
                                  capture_output=True, text=True)
            return done.returncode, done.stderr, os.path.exists(paths[2])

    def test_bad_inputs_are_refused_with_a_reason(self):
        windows_at = struct.unpack_from("<I", self.windows, 0x3C)[0]
        not_pe = bytearray(self.windows)
        not_pe[windows_at:windows_at + 2] = b"XX"
        amd64 = bytearray(self.windows)
        struct.pack_into("<H", amd64, windows_at + 4, 0x8664)
        cases = [
            ("a DOS program that is no MZ program", b"ZM" + self.dos[2:], self.windows, "not an MZ program"),
            ("a DOS program cut short", self.dos[:-1], self.windows, "does not match its size"),
            ("a Windows program without its PE header", self.dos, bytes(not_pe), "no PE header"),
            ("an x86-64 Windows program", self.dos, bytes(amd64), "not an i386 program"),
            # Grown by the room left and one file alignment more, which
            # the headers' padding cannot take up.
            ("a file past 39999 bytes", self.grown_dos(40000 - len(read(TRIPLES[0][2])) + 512), self.windows,
             "a viewer file has at most 39999"),
            ("headers above the first section", self.grown_dos(0x8000 - len(self.dos)), self.windows,
             "above the first section's address"),
        ]
        for name, dos, windows, reason in cases:
            with self.subTest(name):
                status, stderr, written = self.run_join(dos, windows)
                self.assertEqual(status, 1)
                self.assertIn(reason, stderr)
                self.assertFalse(written, "nothing is written")

    def grown_dos(self, extra):
        data = bytearray(self.dos + bytes(extra))
        total = len(data)
        struct.pack_into("<2H", data, 2, total % 512, (total + 511) // 512)
        return bytes(data)

    def test_join_keeps_a_relocation_table(self):
        # Two relocations: the header grows to hold them after 40h.
        data = bytearray(self.dos)
        fields = mz(self.dos)
        header = fields["header_paragraphs"] * 16
        table = struct.pack("<4H", 1, 2, 3, 4)
        image = bytes(data[header:])
        new_header = 0x30  # the table at 1Ch runs past a 32-byte header
        front = bytearray(data[:0x1C]) + bytes(new_header - 0x1C)
        front[0x1C:0x1C + len(table)] = table
        total = new_header + len(image)
        struct.pack_into("<4H", front, 2, total % 512, (total + 511) // 512, 2, new_header // 16)
        struct.pack_into("<H", front, 0x18, 0x1C)
        joined, _, _ = pc_join.join(bytes(front + image), self.windows)
        after = mz(joined)
        self.assertEqual(after["relocations"], 2)
        self.assertEqual(joined[0x40:0x48], table)
        self.assertEqual(after["header_paragraphs"], 5)
        self.assertEqual(image_of(joined), image)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
