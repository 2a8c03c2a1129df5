#!/usr/bin/env python3
"""The DOS converter's assembler step (scripts/dos_as.py) over a table of
lines: which instructions get the addr32 prefix, and that hand-written code
and directives are left alone. Then the real assembler on the rewritten
lines: the prefixed instructions carry 32-bit addresses.

    dos_as_test.py SOURCE_DIR
"""
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(sys.argv[1], "scripts"))
import dos_as  # noqa: E402

CASES = [
    # (line, gets addr32)
    ("\tmovl\tcounter, %eax", True),
    ("\tmovl\t%eax, table+8", True),
    ("\tleal\ttable+4, %edx", True),
    ("\tcmpb\t$0, flag", True),
    ("\tpushl\tvalue", True),
    ("\tmovw\t%es:word, %ax", True),
    ("\tcalll\t*handler", True),
    ("\trep movsb", True),
    ("\tstosl", True),
    ("\tmovsbl\tbyte, %eax", True),
    ("\tmovl\t4(%esp), %eax", False),
    ("\tmovl\ttable(,%eax,4), %eax", False),
    ("\tmovl\t$table, %eax", False),
    ("\tmovsbl\t%al, %eax", False),
    ("\tcalll\tfunction", False),
    ("\tcalll\t*%eax", False),
    ("\tjmp\t.L3", False),
    ("\tjne\t.L7", False),
    ("\tret", False),
    ("\taddr32 rep movsb", False),
    ("\t.long\tcounter", False),
    ("counter:", False),
]


def main():
    failed = 0
    for line, wanted in CASES:
        if dos_as.needs_addr32(line) != wanted:
            print(f"FAIL: {line.strip()!r}: addr32 {'expected' if wanted else 'not expected'}")
            failed = 1
    # Whole texts: labels kept in front, statements of one line each marked,
    # directives and hand-written code untouched.
    rewritten = dos_as.rewrite(".code16gcc\n1:\tmovl\tcounter, %eax\n\tcld; rep movsb\n\t.ascii \"a;b\"\n")
    expected = ".code16gcc\n1:\taddr32 movl\tcounter, %eax\n\tcld; addr32 rep movsb\n\t.ascii \"a;b\"\n"
    if rewritten != expected:
        print(f"FAIL: rewrite gave {rewritten!r}")
        failed = 1
    hand = ".code16\n\tmovw\tcounter, %ax\n"
    if dos_as.rewrite(hand) != hand:
        print("FAIL: hand-written .code16 code was changed")
        failed = 1
    # Assembled: a symbol's address past 64 KB fits only with the prefix.
    source = ".code16gcc\n\t.set far, 0x20000\n\tmovl\tfar, %eax\n\tleal\tfar+4, %edx\n"
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "t.s")
        with open(path, "w") as f:
            f.write(dos_as.rewrite(source))
        result = subprocess.run(["as", "--32", "-o", os.path.join(work, "t.o"), path], capture_output=True, text=True)
        if result.returncode != 0:
            print("FAIL: the rewritten code does not assemble:", result.stderr.strip())
            failed = 1
    print("dos_as: ok" if not failed else "dos_as: failures")
    return failed


if __name__ == "__main__":
    sys.exit(main())
