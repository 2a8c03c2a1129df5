#!/usr/bin/env python3
"""Runs a command for the converter benchmark and prints

    WALL_SECONDS USER_SECONDS SYSTEM_SECONDS PEAK_KB STATUS

    converter_run.py COMMAND [ARG...]        standard input and output /dev/null
    converter_run.py --pty COMMAND [ARG...]  under an 80 x 25 pseudo-terminal

Plain runs go through /usr/bin/time for the peak; their user and system
times are the rusage of that process's children (a shell's children too). Under the pseudo-terminal
the output is drained, the completion screen's key wait is answered with
Enter, and the peak is the program's VmHWM read while it waits there (the
rusage of a child forked from Python would count Python's own memory from
before the exec).
"""
import fcntl
import os
import pty
import select
import struct
import subprocess
import sys
import tempfile
import termios
import time

PROMPT = b"Press a key"
TIMEOUT_S = 600


def plain(command):
    with tempfile.NamedTemporaryFile("r") as peak_file:
        start = time.monotonic()
        child = subprocess.Popen(["/usr/bin/time", "-f", "%M", "-o", peak_file.name] + command,
                                 stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        # The times of time's children (the command, a shell's children
        # too) to the microsecond, where time itself prints hundredths.
        _, status, usage = os.wait4(child.pid, 0)
        wall = time.monotonic() - start
        words = peak_file.read().split()
    code = os.waitstatus_to_exitcode(status)
    print(f"{wall:.3f} {usage.ru_utime:.3f} {usage.ru_stime:.3f} {words[-1] if words else 0} {code}")


def main():
    if sys.argv[1] != "--pty":
        plain(sys.argv[1:])
        return
    command = sys.argv[2:]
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
    peak = 0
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
                peak = high_water_kb(pid)
                os.write(master, b"\r")
                answered = True
    _, status, usage = os.wait4(pid, 0)
    wall = time.monotonic() - start
    code = os.waitstatus_to_exitcode(status)
    print(f"{wall:.3f} {usage.ru_utime:.3f} {usage.ru_stime:.3f} {peak if peak else usage.ru_maxrss} {code}")


def high_water_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


if __name__ == "__main__":
    main()
