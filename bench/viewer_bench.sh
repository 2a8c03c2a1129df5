#!/usr/bin/env bash
# The viewer on a large list, against less on the same list in the same run:
#   - time from start to the first complete screen (less: its first page);
#   - time from Enter on the last area to that area's first page (less: G,
#     to the end of the list);
#   - bytes sent to the terminal for one PgDn over plain text lines and for
#     one Down in the menu that does not scroll (less: space and j, for
#     reference).
# Everything runs under a pseudo-terminal whose output goes through a
# terminal emulator (bench/viewer_bench_driver.cpp): a time ends when the
# emulated screen shows the finished screen.
#
# Usage: bench/viewer_bench.sh [megabytes] (default 100)
#   AREAS (default 400), RUNS (default 20), BUILD_DIR (default build-bench/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build-bench}"
megabytes="${1:-100}"
areas="${AREAS:-400}"
runs="${RUNS:-20}"
generator="$root/bench/converter_make_list.py"  # the converter benchmark's list
[[ -f "$generator" ]] || { echo "missing $generator (the converter benchmark's list generator)" >&2; exit 1; }

cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target LSTWRAP static_viewers viewer_bench_driver >/dev/null
driver="$dir/bin/viewer_bench_driver"

work="$(mktemp -d "${TMPDIR:-/tmp}/viewer-bench.XXXXXX")"
trap 'rm -rf "$work"' EXIT
python3 "$generator" "$work/BIG.LST" "$megabytes" "$areas"
cp "$root/examples/LSTWRAP.CTL" "$dir/bin/LSTWRAP.OVL" "$work/"
(cd "$work" && "$dir/bin/LSTWRAP" BIG.LST /E </dev/null >/dev/null)

# The last area's name, from the index in ALLFILES.EXE.
last_name="$(python3 - "$work/ALLFILES.EXE" <<'EOF'
import sys
lines = open(sys.argv[1], "rb").read(55000)[40000:].split(b"\r\n")
i, name = 1, b""
while lines[i] != b"<NO MORE AREA'S>":
    name = lines[i + 1]
    i += 2
print(name.decode("cp437").strip())
EOF
)"
area_count="$(python3 -c "
lines = open('$work/ALLFILES.EXE', 'rb').read(55000)[40000:].split(b'\r\n')
print(lines.index(b\"<NO MORE AREA'S>\") // 2)")"

cd "$work"
export TERM=xterm-256color LANG=C.UTF-8
unset LC_ALL LC_CTYPE
prompt='wait=25:Press <ENTER> to continue'
menu='wait=25:F1 - Help, Esc - End'
view='wait=25:F1 - Help, Esc - Menu.'

# measure NAME: the driver's "NAME median min bytes" line from stdin.
field() { awk -v n="$1" -v f="$2" '$1 == n { print $f }'; }

viewer_times() {
  COLORTERM=truecolor "$driver" --repeat "$runs" "$prompt" stop=launch send=enter "$menu" send=end settle=100 \
    start=last send=enter "$view" "wait=2:$last_name" stop=last -- ./ALLFILES.EXE
}
viewer_bytes() {  # $1: COLORTERM value ("" for 16 colours)
  COLORTERM="$1" "$driver" --repeat 3 "$prompt" send=enter "$menu" settle=100 \
    start=down send=down settle=200 stop=down send=end settle=100 send=enter "$view" "wait=2:$last_name" \
    settle=100 start=pgdn send=pgdn settle=200 stop=pgdn -- ./ALLFILES.EXE
}
# -f: the list's code page 437 bytes would make less ask whether to show a
# binary file; -f shows it at once.
less_run() {
  env -u LESS -u LESSOPEN -u LESSCLOSE LESSHISTFILE=- "$driver" "$@" -- less -f BIG.LST
}

v="$(viewer_times)"
vt="$(viewer_bytes truecolor)"
v16="$(viewer_bytes "")"
l="$(less_run --repeat "$runs" wait=25:BIG.LST stop=launch start=end send=text:G 'wait=25:(END)' stop=end)"
lb="$(less_run --repeat 3 wait=25:BIG.LST settle=100 start=page send=text:' ' settle=200 stop=page \
  start=line send=text:j settle=200 stop=line)"

v_start="$(field launch 2 <<<"$v")"; v_start_min="$(field launch 3 <<<"$v")"
v_last="$(field last 2 <<<"$v")"; v_last_min="$(field last 3 <<<"$v")"
l_start="$(field launch 2 <<<"$l")"; l_start_min="$(field launch 3 <<<"$l")"
l_end="$(field end 2 <<<"$l")"; l_end_min="$(field end 3 <<<"$l")"

verdict() { awk -v c="$1" 'BEGIN { print (c ? "ok" : "MISSED") }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1fx", a / b }'; }

echo "== viewer benchmark: $(du -m BIG.LST | cut -f1) MB list, $area_count areas, ALLFILES.EXE $(stat -c %s ALLFILES.EXE) bytes"
echo "   viewer file LSTWRAP.OVL: $(stat -c %s LSTWRAP.OVL) bytes; $runs runs per time, median (fastest)"
printf "%-44s %20s %20s %10s\n" "" "viewer" "less -f" "less/viewer"
printf "%-44s %11.3f ms (%.3f) %11.3f ms (%.3f) %10s  target < 5 ms, ahead of less: %s\n" \
  "start to the first complete screen" "$v_start" "$v_start_min" "$l_start" "$l_start_min" \
  "$(ratio "$l_start" "$v_start")" "$(verdict "$v_start < 5 && $v_start < $l_start")"
printf "%-44s %11.3f ms (%.3f) %11.3f ms (%.3f) %10s  target < 5 ms, ahead of less: %s\n" \
  "Enter on the last area to its page (less: G)" "$v_last" "$v_last_min" "$l_end" "$l_end_min" \
  "$(ratio "$l_end" "$v_last")" "$(verdict "$v_last < 5 && $v_last < $l_end")"
for style in truecolor 16; do
  if [[ $style == truecolor ]]; then out="$vt"; else out="$v16"; fi
  pgdn="$(field pgdn 4 <<<"$out")"; down="$(field down 4 <<<"$out")"
  printf "%-44s %17s B %20s %10s  target < 2500 B: %s\n" "bytes for one PgDn, plain lines ($style)" "$pgdn" \
    "$(field page 4 <<<"$lb") B" "" "$(verdict "$pgdn < 2500")"
  printf "%-44s %17s B %20s %10s  target < 400 B: %s\n" "bytes for one Down in the menu ($style)" "$down" \
    "$(field line 4 <<<"$lb") B" "" "$(verdict "$down < 400")"
done
echo "   (less's bytes: space and j, in its own colours, for reference)"
