#!/usr/bin/env python3
"""Joins the DOS viewer and the Windows viewer into one pc viewer file.

    pc_join.py DOS_VIEWER WINDOWS_VIEWER OUTPUT

Every Windows program begins with a DOS program, its stub; here the stub is
the DOS viewer itself, so the one file runs as the DOS viewer under DOS and
as the Windows viewer under Windows. The linker always writes a stub of its
own, so the two programs are put together after linking:

- the DOS program's header grows from its size to 64 bytes (4 paragraphs, or
  more for a relocation table), so that offset 3Ch can hold where the
  Windows headers start; its relocation table moves to 40h, its load image
  stays byte for byte and the page counts grow by what the header grew;
- the Windows headers follow on an 8-byte boundary, SizeOfHeaders grows to
  the file alignment above their new end, and every section's file offset
  moves by the same multiple of the file alignment; the sections' addresses
  stay as linked, so the first section must start above the new headers;
- the checksum is 0: ALLFILES.EXE carries data after byte 40000 that any
  other checksum would miss, and Windows checks none for a program.

A file of more than 39999 bytes is refused: the viewer file has to leave a
byte of filling before the area index at 40000.
"""
import struct
import sys

LARGEST_VIEWER = 39999
MZ_HEADER = 0x40
PE_ALIGNMENT = 8


class JoinError(Exception):
    pass


def mz_fields(dos):
    if len(dos) < 0x1C or dos[:2] != b"MZ":
        raise JoinError("the DOS viewer is not an MZ program")
    (last_page, pages, relocations, header_paragraphs) = struct.unpack_from("<4H", dos, 2)
    relocation_table = struct.unpack_from("<H", dos, 0x18)[0]
    file_end = pages * 512 - (512 - last_page if last_page else 0)
    header = header_paragraphs * 16
    if file_end != len(dos) or header > file_end:
        raise JoinError("the DOS viewer's header does not match its size (%d bytes)" % len(dos))
    table = dos[relocation_table:relocation_table + 4 * relocations]
    if len(table) != 4 * relocations:
        raise JoinError("the DOS viewer's relocation table lies outside the file")
    return header, table


def grown_dos_program(dos):
    """The DOS program with a header of 64 bytes or more; e_lfanew still 0."""
    header, table = mz_fields(dos)
    image = dos[header:]
    new_header = MZ_HEADER + len(table)
    new_header += -new_header % 16
    start = bytearray(dos[:0x1C]) + bytes(new_header - 0x1C)
    start[MZ_HEADER:MZ_HEADER + len(table)] = table
    total = new_header + len(image)
    struct.pack_into("<4H", start, 2, total % 512, (total + 511) // 512, len(table) // 4, new_header // 16)
    struct.pack_into("<H", start, 0x18, MZ_HEADER)
    return start + image


def pe_layout(pe):
    if len(pe) < 0x40 or pe[:2] != b"MZ":
        raise JoinError("the Windows viewer has no DOS header")
    at = struct.unpack_from("<I", pe, 0x3C)[0]
    if pe[at:at + 4] != b"PE\0\0":
        raise JoinError("the Windows viewer has no PE header")
    machine, sections, _, symbols, _, optional_size, _ = struct.unpack_from("<HHIIIHH", pe, at + 4)
    if machine != 0x14C:
        raise JoinError("the Windows viewer is not an i386 program")
    if symbols != 0:
        raise JoinError("the Windows viewer still has a symbol table (link it with -s)")
    optional = at + 24
    table = optional + optional_size
    headers_end = table + 40 * sections
    return at, optional, table, sections, headers_end


def join(dos, pe):
    at, optional, table, sections, headers_end = pe_layout(pe)
    file_alignment = struct.unpack_from("<I", pe, optional + 36)[0]
    old_headers = struct.unpack_from("<I", pe, optional + 60)[0]
    if file_alignment == 0 or old_headers % file_alignment:
        raise JoinError("the Windows viewer's headers are not aligned to its file alignment")

    front = grown_dos_program(dos)
    front += bytes(-len(front) % PE_ALIGNMENT)
    new_at = len(front)
    moved_by = new_at - at
    headers = bytearray(front + pe[at:headers_end])
    struct.pack_into("<I", headers, 0x3C, new_at)
    new_headers = len(headers) + (-len(headers) % file_alignment)
    shift = new_headers - old_headers
    struct.pack_into("<I", headers, optional + moved_by + 60, new_headers)
    struct.pack_into("<I", headers, optional + moved_by + 64, 0)  # the checksum

    body = bytearray()
    first_address = None
    for i in range(sections):
        entry = table + moved_by + 40 * i
        name = bytes(headers[entry:entry + 8]).rstrip(b"\0").decode("ascii", "replace")
        address, raw_size, raw_at = struct.unpack_from("<III", headers, entry + 12)
        first_address = address if first_address is None else min(first_address, address)
        if raw_size == 0 or raw_at == 0:
            # Zero-filled data has no bytes in the file: a size without an
            # offset would have the loader read from the headers.
            struct.pack_into("<II", headers, entry + 16, 0, 0)
            continue
        if raw_at % file_alignment:
            raise JoinError("section %s is not aligned to the file alignment" % name)
        struct.pack_into("<I", headers, entry + 20, raw_at + shift)
        data_at = raw_at + shift - new_headers
        if data_at < len(body):
            raise JoinError("the sections of the Windows viewer overlap")
        body += bytes(data_at - len(body)) + pe[raw_at:raw_at + raw_size]
    if first_address is not None and new_headers > first_address:
        raise JoinError("the headers end at %d bytes, above the first section's address %d: link the "
                        "Windows viewer's first section higher" % (new_headers, first_address))
    return bytes(headers) + bytes(new_headers - len(headers)) + bytes(body), len(front), new_headers


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    dos_path, pe_path, output = argv[1:]
    with open(dos_path, "rb") as f:
        dos = f.read()
    with open(pe_path, "rb") as f:
        pe = f.read()
    try:
        joined, dos_part, headers = join(dos, pe)
    except JoinError as error:
        sys.stderr.write("pc_join.py: %s: %s\n" % (pe_path, error))
        return 1
    if len(joined) > LARGEST_VIEWER:
        sys.stderr.write("pc_join.py: %s would have %d bytes; a viewer file has at most %d\n"
                         % (output, len(joined), LARGEST_VIEWER))
        return 1
    with open(output, "wb") as f:
        f.write(joined)
    print("%s: %d bytes (DOS part %d, headers to %d, sections %d)"
          % (output, len(joined), dos_part, headers, len(joined) - headers))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
