#!/usr/bin/env python3
"""Drops the section headers (and the section names behind them) from a
static x86-64 program, in place.

The kernel loads a program by its segments alone; the section headers after
them only serve tools such as a debugger, and the viewer programs are shipped
stripped. What remains is the file up to the end of its last segment's bytes.
"""
import struct
import sys

ELF_HEADER = struct.Struct("<16sHHIQQQIHHHHHH")
PROGRAM_HEADER = struct.Struct("<IIQQQQQQ")


def fail(path, why):
    sys.exit(f"{sys.argv[0]}: {path}: {why}")


def drop_sections(path):
    with open(path, "rb") as f:
        data = bytearray(f.read())
    if len(data) < ELF_HEADER.size or data[:4] != b"\x7fELF" or data[4] != 2 or data[5] != 1:
        fail(path, "not a little-endian 64-bit ELF file")
    (ident, kind, machine, version, entry, phoff, shoff, flags, ehsize, phentsize, phnum,
     shentsize, shnum, shstrndx) = ELF_HEADER.unpack_from(data)
    if kind != 2 or phentsize != PROGRAM_HEADER.size or phnum == 0:
        fail(path, "not an executable with program headers")
    end = phoff + phnum * phentsize
    for i in range(phnum):
        fields = PROGRAM_HEADER.unpack_from(data, phoff + i * phentsize)
        offset, file_size = fields[2], fields[5]
        end = max(end, offset + file_size)
    if end > len(data):
        fail(path, "a segment reaches past the end of the file")
    if shnum != 0 and shoff < end:
        fail(path, "the section headers lie inside the segments")
    ELF_HEADER.pack_into(data, 0, ident, kind, machine, version, entry, phoff, 0, flags, ehsize,
                         phentsize, phnum, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(data[:end])


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(f"usage: {sys.argv[0]} PROGRAM")
    drop_sections(sys.argv[1])
