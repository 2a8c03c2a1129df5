#!/usr/bin/env python3
"""The DOS viewer packer (scripts/dos_pack.py), run by ctest:

    dos_pack_test.py <source folder> <unpacker> [<unpacked file> <packed file>]...

- compress / decompress round trips over a table of inputs: empty, one byte,
  copies that overlap their own output, long runs, bytes that do not pack,
  a match at exactly the window's far end and one just beyond it;
- decompress follows the unpacker's loop (platform/dos/support/unpack.S);
  the DOSBox tests run the real one over the packed viewers;
- each built pair: the packed file unpacks to the unpacked file's image, the
  packer makes the same file again, and its header and unpacker are laid out
  so that unpacking in place is safe (the moved block above the image and
  below the stack, the entry at the unpacker, the same stack top);
- an image that does not pack is kept unpacked.
"""
import os
import random
import struct
import sys

sys.path.insert(0, os.path.join(sys.argv[1], "scripts"))
import dos_pack  # noqa: E402

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)


def round_trip_cases():
    rng = random.Random(8)
    noise = bytes(rng.randrange(256) for _ in range(5000))
    marker = bytes(rng.randrange(256) for _ in range(18))

    def at_distance(distance):
        filler = bytes(rng.randrange(256) for _ in range(distance - len(marker)))
        return marker + filler + marker

    return [
        ("empty", b""),
        ("one byte", b"\x7f"),
        ("two bytes", b"ab"),
        ("a repeated pattern (overlapping copies)", b"abc" * 1000),
        ("a long run of zeros", bytes(20000)),
        ("bytes that do not pack", noise),
        ("a match at distance 4096", at_distance(4096)),
        ("a match at distance 4097", at_distance(4097)),
        ("text", b"The quick brown fox jumps over the lazy dog. " * 40 + b"!"),
    ]


cases = dict(round_trip_cases())
for name, data in cases.items():
    packed = dos_pack.compress(data)
    check(dos_pack.decompress(packed) == data, f"round trip: {name}")
# The window's far end is used, and nothing beyond it: the first marker is
# found from 4096 bytes on, not from 4097.
near = len(dos_pack.compress(cases["a match at distance 4096"]))
far = len(dos_pack.compress(cases["a match at distance 4097"]))
check(near < far, f"window edge: {near} bytes at 4096, {far} at 4097")
# A run packs to a word and a bit for each 18 bytes.
check(len(dos_pack.compress(bytes(20000))) < 20000 * 17 // (18 * 8) + 16, "a run of zeros packs")

with open(sys.argv[2], "rb") as f:
    unpacker = f.read()


def fake_program(image, stack_top):
    """An MZ file as the link script writes it, around `image`."""
    size = 32 + len(image)
    extra = (stack_top - len(image) + 15) // 16
    header = struct.pack("<14H", 0x5A4D, size % 512, (size + 511) // 512, 0, 2, extra, extra,
                         0, stack_top, 0, 0, 0, 0x1C, 0) + bytes(4)
    return header + image


check(dos_pack.pack_program(fake_program(cases["bytes that do not pack"], 0xF000), unpacker) is None,
      "an image that does not pack is kept unpacked")
check(dos_pack.pack_program(fake_program(bytes(30000), 30600), unpacker) is None,
      "a moved block that would reach the stack is not made")
small = dos_pack.pack_program(fake_program(cases["text"], 0x8000), unpacker)
check(small is not None and dos_pack.unpack_program(small) == cases["text"], "a small program packs")

pairs = sys.argv[3:]
for unpacked_path, packed_path in zip(pairs[0::2], pairs[1::2]):
    with open(unpacked_path, "rb") as f:
        program = f.read()
    with open(packed_path, "rb") as f:
        packed = f.read()
    name = os.path.basename(packed_path)
    image = program[32:]
    check(dos_pack.unpack_program(packed) == image, f"{name}: unpacks to the linked image")
    check(dos_pack.pack_program(program, unpacker) == packed, f"{name}: packing again gives the same file")
    fields = dos_pack.header_fields(packed)
    linked = dos_pack.header_fields(program)
    code_at = fields[10] - dos_pack.UNPACKER_PARAMETERS
    move_to, entry = struct.unpack("<HH", packed[32 + code_at:32 + code_at + 4])
    loaded = len(packed) - 32
    check(packed[32 + code_at + 4:] == unpacker[4:], f"{name}: the unpacker follows the packed image")
    check(entry == linked[10], f"{name}: the unpacker enters the start-up")
    check(move_to >= len(image), f"{name}: the moved block lies above the unpacked image")
    check(move_to + loaded <= fields[8] - dos_pack.STACK_RESERVE, f"{name}: the moved block stays below the stack")
    check(fields[8] == linked[8], f"{name}: the same stack top")
    check(loaded + fields[5] * 16 >= fields[8], f"{name}: the memory asked for reaches the stack top")
    print(f"{name}: {len(packed)} bytes packed, {len(program)} unpacked")

for failure in failures:
    print("FAILED:", failure)
sys.exit(1 if failures else 0)
