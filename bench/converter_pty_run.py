#!/usr/bin/env python3
"""Runs a command under an 80 x 25 pseudo-terminal, drains its output,
answers its completion screen's key wait with Enter, and prints

    WALL_SECONDS PEAK_KB STATUS

for the child alone (peak memory from wait4's rusage).

    converter_pty_run.py COMMAND [ARG...]
"""
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time

PROMPT = b"Press a key"
TIMEOUT_S = 600


def main():
    command = sys.argv[1:]
    start = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.environ["TERM"] = "xterm-256color"
        os.environ["COLORTERM"] = "truecolor"
        os.environ["LANG"] = "C.UTF-8"
        os.environ.pop("LC_ALL", None)
        os.execvp(command[0], command)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    tail = b""
    answered = False
    while True:
        if time.monotonic() - start > TIMEOUT_S:
            os.kill(pid, 9)
            break
        ready, _, _ = select.select([master], [], [], 0.5)
        if not ready:
            continue
        try:
            data = os.read(master, 65536)
        except OSError:
            break
        if not data:
            break
        if not answered:
            tail = (tail + data)[-4096:]
            if PROMPT in tail:
                os.write(master, b"\r")
                answered = True
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    print(f"{wall:.3f} {usage.ru_maxrss} {code}")


if __name__ == "__main__":
    main()
