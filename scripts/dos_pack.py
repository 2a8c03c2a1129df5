#!/usr/bin/env python3
"""Packs a DOS viewer program (run by the build, platform/dos/CMakeLists.txt):

    dos_pack.py <linked MZ file> <unpacker> <output file>

The linked file is the 32-byte MZ header and the load image. The packed file
is a new header, the image compressed with LZSS, and the unpacker
(platform/dos/support/unpack.S, as a flat binary linked at 0) entered in its
place: it moves itself and the packed bytes above the unpacked image, unpacks
the image to offset 0 and enters the start-up as DOS would have. The header
asks, as the link script does, for exactly the memory from the end of the
loaded bytes to the top of the stack (minimum = maximum), so the program
ends up in the same segment size and the rest stays free for the line
buffer's block from DOS. Where
packing would not make the file smaller, or the moved block would not fit
below the stack, the output is the linked file unchanged.
"""
import shutil
import struct
import sys

HEADER_BYTES = 32
WINDOW = 4096            # distance 1..4096: 12 bits
SHORTEST = 3             # a match of 3 bytes (17 bits) beats three literals (27)
LONGEST = SHORTEST + 15  # length - 3 in 4 bits
CANDIDATES = 256         # earlier places tried for each match, the nearest first
UNPACKER_PARAMETERS = 4  # moveTo and entry words before the unpacker's code
# While unpacking, the stack the header names holds only the unpacker's two
# words and whatever an interrupt pushes; the moved block stays this far
# below its top.
STACK_RESERVE = 512


def longest_matches(data):
    """For each position, (length, distance) of the longest earlier match."""
    heads = {}
    found = []
    for i in range(len(data)):
        best = (0, 0)
        key = data[i:i + SHORTEST]
        if len(key) == SHORTEST:
            chain = heads.setdefault(key, [])
            most = min(LONGEST, len(data) - i)
            for start in reversed(chain[-CANDIDATES:]):
                if i - start > WINDOW:
                    break
                length = SHORTEST
                while length < most and data[start + length] == data[i + length]:
                    length += 1
                if length > best[0]:
                    best = (length, i - start)
                    if length == most:
                        break
            chain.append(i)
        found.append(best)
    return found


def compress(data):
    """LZSS in the unpacker's format, the cheapest parse in bits."""
    matches = longest_matches(data)
    n = len(data)
    cost = [0] * (n + 1)
    step = [1] * (n + 1)
    for i in range(n - 1, -1, -1):
        cost[i], step[i] = cost[i + 1] + 9, 1
        length, _ = matches[i]
        for take in range(SHORTEST, length + 1):
            if cost[i + take] + 17 < cost[i]:
                cost[i], step[i] = cost[i + take] + 17, take
    out = bytearray()
    i = 0
    while i < n:
        flags_at = len(out)
        out.append(0)
        for bit in range(8):
            if i >= n:
                break
            if step[i] == 1:
                out[flags_at] |= 1 << bit
                out.append(data[i])
            else:
                distance = matches[i][1]
                out += struct.pack("<H", (distance - 1) << 4 | (step[i] - SHORTEST))
            i += step[i]
    return bytes(out)


def decompress(packed):
    """The unpacker's loop, step for step: the reference for the tests."""
    out = bytearray()
    si = 0
    while si < len(packed):
        flags, si = packed[si], si + 1
        for _ in range(8):
            if si >= len(packed):
                break
            if flags & 1:
                out.append(packed[si])
                si += 1
            else:
                word = packed[si] | packed[si + 1] << 8
                si += 2
                start = len(out) - (word >> 4) - 1
                if start < 0:
                    raise ValueError("a match reaches before the image")
                for k in range((word & 15) + SHORTEST):
                    out.append(out[start + k])  # byte by byte, as rep movsb
            flags >>= 1
    return bytes(out)


def header_fields(header):
    """The MZ header's fourteen 16-bit words."""
    return list(struct.unpack("<14H", header[:28]))


def paragraphs(count):
    return (count + 15) // 16


def pack_program(program, unpacker):
    """The packed program file, or None where it would be no smaller or not fit."""
    fields = header_fields(program)
    if fields[0] != 0x5A4D or fields[3] != 0 or fields[4] != HEADER_BYTES // 16 \
            or fields[7] != 0 or fields[11] != 0:
        raise ValueError("not a linked viewer: relocations, another header size or segments")
    image = program[HEADER_BYTES:]
    stack_top, entry = fields[8], fields[10]

    packed = compress(image)
    if decompress(packed) != image:
        raise AssertionError("the packed image does not unpack to the image")
    move_to = len(image)  # everything above is zero-filled data or stack
    block = len(packed) + len(unpacker)
    if move_to + block > stack_top - STACK_RESERVE:
        return None
    code = struct.pack("<HH", move_to, entry) + unpacker[UNPACKER_PARAMETERS:]
    loaded = packed + code
    size = HEADER_BYTES + len(loaded)
    if size >= len(program):
        return None
    fields[1], fields[2] = size % 512, (size + 511) // 512
    fields[5] = fields[6] = paragraphs(stack_top - len(loaded))
    fields[10] = len(packed) + UNPACKER_PARAMETERS
    header = struct.pack("<14H", *fields) + program[28:HEADER_BYTES]
    return header + loaded


def unpack_program(packed_file):
    """The load image a packed file unpacks to (for the tests)."""
    fields = header_fields(packed_file)
    packed_bytes = fields[10] - UNPACKER_PARAMETERS
    return decompress(packed_file[HEADER_BYTES:HEADER_BYTES + packed_bytes])


def main(argv):
    if len(argv) != 4:
        sys.exit("usage: dos_pack.py <linked MZ file> <unpacker> <output file>")
    with open(argv[1], "rb") as f:
        program = f.read()
    with open(argv[2], "rb") as f:
        unpacker = f.read()
    packed = pack_program(program, unpacker)
    with open(argv[3], "wb") as f:
        f.write(packed if packed is not None else program)
    shutil.copymode(argv[1], argv[3])
    if packed is None:
        print(f"{argv[3]}: {len(program)} bytes, kept unpacked (packing would not help)")
    else:
        print(f"{argv[3]}: {len(packed)} bytes packed, {len(program)} unpacked")


if __name__ == "__main__":
    main(sys.argv)
