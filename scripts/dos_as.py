#!/usr/bin/env python3
"""The assembler for the DOS converter's code: gives 32-bit addresses to the
instructions that would get 16-bit ones, then runs the real assembler.

    dos_as.py <real as> <as arguments...>

g++ -m16 writes code for 16-bit mode (.code16gcc), where the assembler
encodes a memory operand made of a symbol alone (`movl counter, %eax`,
`leal table+4, %edx`, `calll *handler`) with a 16-bit address, and the
string instructions (`rep movsb`) with SI, DI and CX. LSTWRAP.EXE's data
runs past 64 KB, so each such instruction is given the addr32 prefix: its
address is then 32 bits wide (and the string instructions use ESI, EDI and
ECX). Operands with a register (`4(%esp)`, `table(,%eax,4)`) already have
32-bit addresses. The compiler's driver finds this program as `as` in the
folder named by -B (platform/dos/CMakeLists.txt).
"""
import os
import re
import subprocess
import sys
import tempfile

STRING_OPS = re.compile(r"^(movs|stos|lods|scas|cmps|ins|outs)[bwlq]?$")
REPEATS = {"rep", "repe", "repz", "repne", "repnz"}
SEGMENT = re.compile(r"^%[cdefgs]s:")


def operands_of(text):
    """The operands of an instruction, split at the commas outside brackets."""
    parts, depth, current = [], 0, ""
    for c in text:
        if c == "(":
            depth += 1
        elif c == ")":
            depth -= 1
        if c == "," and depth == 0:
            parts.append(current.strip())
            current = ""
        else:
            current += c
    if current.strip():
        parts.append(current.strip())
    return parts


def absolute_memory(operand, branch):
    """True for a memory operand with no register in its address."""
    if branch:
        if not operand.startswith("*"):
            return False  # a direct target: relative, no address
        operand = operand[1:]
    operand = SEGMENT.sub("", operand)
    return not operand.startswith(("$", "%")) and "(" not in operand


def needs_addr32(line):
    code = line.split("#", 1)[0].strip()
    if not code or code.endswith(":") or code.startswith("."):
        return False
    words = code.split(None, 1)
    mnemonic, rest = words[0], words[1] if len(words) > 1 else ""
    if mnemonic in ("addr32", "addr16"):
        return False
    if mnemonic in REPEATS or mnemonic == "lock":
        words = rest.split(None, 1)
        if not words:
            return False
        mnemonic, rest = words[0], words[1] if len(words) > 1 else ""
    if STRING_OPS.match(mnemonic) and not rest.strip():
        return True
    branch = mnemonic.startswith(("j", "call", "loop"))
    return any(absolute_memory(op, branch) for op in operands_of(rest))


LABELS = re.compile(r"^(\s*(?:[\w.$]+:\s*)*)(.*)$", re.S)


def rewrite(text):
    """The compiler's code for 16-bit mode with the prefixes; hand-written
    code (anything without .code16gcc) is left as it is."""
    if ".code16gcc" not in text:
        return text
    out = []
    for line in text.splitlines(keepends=True):
        labels, code = LABELS.match(line).groups()
        if code.lstrip().startswith("."):
            out.append(line)
            continue
        # Inline assembly puts several statements on a line.
        statements = code.rstrip("\n").split(";")
        marked = ["addr32 " + st.lstrip() if needs_addr32(st) else st for st in statements]
        out.append(labels + "; ".join(m.strip() for m in marked) + ("\n" if line.endswith("\n") else ""))
    return "".join(out)


def main():
    real, args = sys.argv[1], sys.argv[2:]
    sources = [i for i, a in enumerate(args) if a.endswith(".s") and os.path.isfile(a)]
    made = []
    try:
        for i in sources:
            with open(args[i], encoding="latin-1") as f:
                text = rewrite(f.read())
            fd, path = tempfile.mkstemp(suffix=".s")
            with os.fdopen(fd, "w", encoding="latin-1") as f:
                f.write(text)
            made.append(path)
            args[i] = path
        return subprocess.call([real] + args)
    finally:
        for path in made:
            os.unlink(path)


if __name__ == "__main__":
    sys.exit(main())
