#!/usr/bin/env bash
# LSTWRAP.EXE in DOSBox against the floor of what it must do, in one DOSBox
# run with fixed cycles: the list copied into a copy and the copy into a
# second file (the bytes LSTWRAP moves: the list into its scratch copy, that
# into ALLFILES.EXE), then LSTWRAP LIST /E < NUL, on a 1 MB and a 10 MB list
# (400 areas) in the mounted folder. The copies are made twice: by DOS's own
# COPY /B, which DOSBox runs in its shell outside the emulated machine (so it
# takes almost no emulated time), and by COPYB.COM (bench/dos_copy.S), which
# makes the same handle calls through a 63.5 KB buffer inside it, as COPY
# does on a real DOS: that is the floor. Times come from the BIOS tick
# (TICKS.COM, about 55 ms a tick); prints the emulated seconds of each and
# the ratio to the floor, and what LSTWRAP.EXE takes beyond the floor per
# list line (its per-line work: line ends, headings, the counters), also as
# emulated instructions (cycles) a line. In DOSBox the floor itself comes
# out at about 0 (its few dozen handle calls are served outside the
# emulated processor too), so the ratio shows "-" there and the per-line
# figures are LSTWRAP.EXE's own work; on a real DOS the floor counts.
#   bench/dos_converter_bench.sh [cycles]   (default 20000: about a 386 DX)
# Builds into build/ unless BUILD_DIR is set; needs dosbox and python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build}"
cycles="${1:-20000}"
cmake --build "$dir" --target dos >/dev/null

work="$(mktemp -d /tmp/lst-dosbench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cc -m32 -c -x assembler-with-cpp -o ticks.o "$root/bench/dos_ticks.S"
ld -m elf_i386 -Ttext 0x100 --oformat binary -e _start -o TICKS.COM ticks.o
cc -m32 -c -x assembler-with-cpp -o copy.o "$root/bench/dos_copy.S"
ld -m elf_i386 -Ttext 0x100 --oformat binary -e _start -o COPYB.COM copy.o
cp "$dir/bin/dos/LSTWRAP.EXE" "$dir/bin/dos/LSTWRAP.OVL" "$root/examples/LSTWRAP.CTL" .
python3 "$root/bench/converter_make_list.py" L1.LST 1 400
python3 "$root/bench/converter_make_list.py" L10.LST 10 400

{
  printf '@ECHO OFF\r\n'
  for list in ${LISTS:-L1 L10}; do
    printf 'TICKS %s.TCK\r\nCOPY /B %s.LST COPY1 >NUL\r\nCOPY /B COPY1 COPY2 >NUL\r\nTICKS %s.TCK\r\n' "$list" "$list" "$list"
    printf 'DEL COPY1\r\nDEL COPY2\r\n'
    printf 'TICKS %s.TCK\r\nCOPYB %s.LST COPY1\r\nCOPYB COPY1 COPY2\r\nTICKS %s.TCK\r\n' "$list" "$list" "$list"
    printf 'DEL COPY1\r\nDEL COPY2\r\n'
    printf 'TICKS %s.TCK\r\nLSTWRAP %s.LST /E < NUL >NUL\r\nTICKS %s.TCK\r\n' "$list" "$list" "$list"
    printf 'DEL ALLFILES.EXE\r\n'
  done
} > BENCH.BAT
cat > BENCH.CNF <<CONF
[sdl]
output=surface
[dosbox]
memsize=16
[cpu]
core=normal
cputype=386
cycles=fixed $cycles
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c "$work"
c:
call BENCH.BAT
exit
CONF
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy HOME="$work" timeout 3000 dosbox -conf BENCH.CNF -noconsole >/dev/null 2>&1

python3 - "$cycles" <<'PY'
import struct, sys
print(f"DOSBox, cycles=fixed {sys.argv[1]}, seconds of emulated time (BIOS ticks, 55 ms each)")
print(f"{'List':6} {'COPY /B x2':>11} {'COPYB x2':>9} {'LSTWRAP.EXE':>12} {'x COPYB':>8} {'lines':>8} {'us/line over COPYB':>19} {'cycles/line':>12}")
import os
for name, label in (("L1", "1 MB"), ("L10", "10 MB")):
    if not os.path.exists(name + ".TCK"):
        continue
    t = struct.unpack("<6I", open(name + ".TCK", "rb").read(24))
    shell, floor, conv = ((t[i + 1] - t[i]) / 18.2065 for i in (0, 2, 4))
    ratio = f"{conv / floor:8.2f}" if floor else "       -"
    # What LSTWRAP.EXE spends beyond moving the bytes goes to the per-line
    # work (line ends, headings, the counters): shown per list line.
    lines = open(name + ".LST", "rb").read().count(b"\n")
    print(f"{label:6} {shell:11.2f} {floor:9.2f} {conv:12.2f} {ratio} {lines:8d} {(conv - floor) / lines * 1e6:19.1f} {(conv - floor) / lines * 1e3 * int(sys.argv[1]):12.0f}")
PY
