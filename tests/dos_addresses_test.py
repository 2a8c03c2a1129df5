#!/usr/bin/env python3
"""The linked DOS converter has no instruction whose address is 16 bits wide
where the data it names may lie past 64 KB.

    dos_addresses_test.py OBJDUMP NM dos_converter.elf

In the 16-bit code an instruction without the addr32 prefix forms a 16-bit
address, which wraps at 64 KB: the zero-filled data past it would be read
and written in the first 64 KB instead. Allowed are a symbol alone that lies
in the load image (code, constants and data, which the link keeps in the
first 64 KB), an address with a segment override (DOS's own memory, the
screen), and anything in the hand-written start-up, which is linked first
and runs before the segment limits are lifted. Everything else is a fault:
a register address or a string instruction of 16 bits in compiled code, or a
symbol alone past the load image.
"""
import re
import subprocess
import sys

LINE = re.compile(r"^\s*([0-9a-f]+):\t([0-9a-f ]+)\t(.*)$")
STRING_OP = re.compile(r"^(rep[nez]* )?(movs|stos|lods|scas|cmps|ins|outs)[bwlq]?\b")
REGISTER_16 = re.compile(r"\(%(bx|si|di|bp)[,)]")
ABSOLUTE = re.compile(r"(?:^|,|\*)(%[cdefgs]s:)?(-?0x[0-9a-f]+)(?=$|,)")


def fault_of(code, image_end):
    """Why the decoded instruction `code` (objdump's bytes and text) has a
    16-bit address that may miss its data, or None."""
    byte_text, text = code
    prefixes = byte_text.split()[:4]
    if "67" in prefixes:
        return None
    text = text.split("#", 1)[0].strip()
    if STRING_OP.match(text):
        return "a string instruction with SI, DI and CX"
    words = text.split(None, 1)
    if len(words) < 2:
        return None
    mnemonic, operands = words
    if mnemonic.startswith(("j", "call", "loop")) and not operands.startswith("*"):
        return None  # a relative target
    if REGISTER_16.search(operands) and not re.search(r"%[cdefgs]s:\(", operands):
        return "a 16-bit register address"
    for override, number in ABSOLUTE.findall(operands.replace("$", "#")):
        if override in ("%es:", "%fs:", "%gs:"):
            continue  # memory outside the program, named by its own segment
        if (int(number, 16) & 0xFFFF) >= image_end:
            return "a 16-bit address past the load image"
    return None


# (objdump's bytes, its text, faulty): the forms the check must tell apart.
CASES = [
    ("67 66 a1 30 c1 01 00", "addr32 mov 0x1c130,%eax", False),
    ("66 a1 30 c1", "mov 0xc130,%eax", True),
    ("66 a1 00 91", "mov 0x9100,%eax", False),
    ("2e c6 06 28 a1 01", "movb $0x1,%cs:-0x5ed8", False),
    ("26 66 8b 07", "mov %es:(%bx),%eax", False),
    ("66 8b 07", "mov (%bx),%eax", True),
    ("67 66 8b 44 24 04", "mov 0x4(%esp),%eax", False),
    ("f3 a4", "rep movsb %ds:(%si),%es:(%di)", True),
    ("67 f3 a4", "rep movsb %ds:(%esi),%es:(%edi)", False),
    ("66 ff 16 30 c1", "calll *0xc130", True),
    ("66 e8 10 00 00 00", "calll 0x1234", False),
    ("66 b8 30 c1 00 00", "mov $0xc130,%eax", False),
]


def self_check():
    wrong = [c for c in CASES if (fault_of((c[0], c[1]), 0xA130) is not None) != c[2]]
    for byte_text, text, faulty in wrong:
        print(f"check itself: {text!r} should be {'a fault' if faulty else 'fine'}")
    return not wrong


def main():
    objdump, nm, elf = sys.argv[1:4]
    if not self_check():
        return 1
    symbols = {}
    first_compiled = None
    for line in subprocess.run([nm, "-n", elf], capture_output=True, text=True, check=True).stdout.splitlines():
        parts = line.split()
        if len(parts) == 3:
            symbols[parts[2]] = int(parts[0], 16)
            if first_compiled is None and parts[1] in "tT" and parts[2].startswith("_Z"):
                first_compiled = int(parts[0], 16)
    image_end = symbols["__image_end"]
    listing = subprocess.run([objdump, "-d", "-m", "i8086", elf], capture_output=True, text=True, check=True).stdout
    faults, function, seen = [], "?", 0
    for line in listing.splitlines():
        head = re.match(r"^[0-9a-f]+ <(.*)>:$", line)
        if head:
            function = head.group(1)
            continue
        m = LINE.match(line)
        if not m:
            continue
        seen += 1
        address = int(m.group(1), 16)
        if first_compiled is not None and address < first_compiled:
            continue  # the hand-written start-up
        why = fault_of((m.group(2), m.group(3)), image_end)
        if why:
            faults.append(f"{address:#x} in {function}: {m.group(3).strip()}: {why}")
    if seen == 0 or first_compiled is None:
        print(f"no code found in {elf}")
        return 1
    for f in faults:
        print(f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
