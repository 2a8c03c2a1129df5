#!/usr/bin/env bash
# The converter against a baseline run in the same go, on a synthetic
# all-files list of about 100 MB (400 areas) and one of 10 MB:
#   floor    cat the list into a copy, the copy into a second file (the bytes
#            LSTWRAP moves: the list into its scratch copy, that into ALLFILES.EXE)
#   awk      a one-liner writing a copy with a form feed before each heading
#   LSTWRAP  standard output not a terminal, and under an 80 x 25 pseudo-terminal
# Prints the median wall time and the peak memory of each, and the ratios to
# the floor. The page cache holds the lists throughout (each run reads what
# the one before it read), so disk speed does not enter. Usage: bench/converter_bench.sh [repeats] (default 5); builds
# into build-bench/ unless BUILD_DIR is set; needs python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build-bench}"
repeats="${1:-5}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target LSTWRAP >/dev/null
lstwrap="$dir/bin/LSTWRAP"

work="$(mktemp -d /tmp/lstconv-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/examples/LSTWRAP.CTL" .
head -c 30000 /dev/urandom > LSTWRAP.OVL
python3 "$root/bench/converter_make_list.py" BIG.LST 100 400
python3 "$root/bench/converter_make_list.py" MID.LST 10 400
lead="$(printf '\311\315\315')"  # the headings' first three bytes in code page 437

clean() { rm -f COPY1 COPY2 AWK.OUT ALLFILES.EXE TMP*; sync; }

# One run: prints "seconds peak-KB" for the command.
timed() { python3 "$root/bench/converter_run.py" "$@" | awk '{print $1, $2}'; }

floor_run() { timed sh -c "cat '$1' > COPY1; cat COPY1 > COPY2"; }
awk_run() {
  timed sh -c "LC_ALL=C awk -v lead='$lead' 'index(\$0, lead) == 1 { printf \"\\f\\r\\n\" } { print }' '$1' > AWK.OUT"
}
plain_run() { timed "$lstwrap" "$1" /E; }
pty_run() { timed --pty "$lstwrap" "$1" /E; }

# Median seconds and largest peak over the repeats: "median peak".
measure() {
  local kind="$1" list="$2" times=() peak=0 line
  for ((i = 0; i < repeats; i++)); do
    clean
    line="$("${kind}_run" "$list")"
    times+=("${line% *}")
    local kb="${line#* }"
    ((kb > peak)) && peak=$kb
  done
  local median
  median="$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')"
  echo "$median $peak"
}

declare -A result
for list in MID.LST BIG.LST; do
  for kind in floor awk plain pty; do
    result[$kind,$list]="$(measure $kind $list)"
  done
done
clean

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
printf '%-8s %-22s %9s %9s %9s\n' list run seconds peak-KB x-floor
for list in MID.LST BIG.LST; do
  f="${result[floor,$list]% *}"
  size=$(stat -c %s "$list")
  for kind in floor awk plain pty; do
    r="${result[$kind,$list]}"
    s="${r% *}"
    name="$kind"
    [[ $kind == plain ]] && name="LSTWRAP, not a tty"
    [[ $kind == pty ]] && name="LSTWRAP, under a pty"
    [[ $kind == awk ]] && name="awk one-liner"
    [[ $kind == floor ]] && name="floor (cat, cat)"
    printf '%-8s %-22s %9s %9s %9s\n' "$list" "$name" "$s" "${r#* }" "$(ratio "$s" "$f")"
  done
  echo "         ($size bytes, $(grep -c $'\r' "$list" 2>/dev/null || true) lines)"
done

verdict() { if awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; then echo met; else echo MISSED; fi; }
f="${result[floor,BIG.LST]% *}"
plain="${result[plain,BIG.LST]% *}"
pty="${result[pty,BIG.LST]% *}"
awkt="${result[awk,BIG.LST]% *}"
peakBig="${result[plain,BIG.LST]#* }"
peakMid="${result[plain,MID.LST]#* }"
peakPty="${result[pty,BIG.LST]#* }"
echo
echo "targets (100 MB list):"
echo "  not a tty within 1.5 x floor:  $(ratio "$plain" "$f") x  $(verdict "$plain" "$(awk -v f="$f" 'BEGIN{print 1.5*f}')")"
echo "  under a pty within 2 x floor:  $(ratio "$pty" "$f") x  $(verdict "$pty" "$(awk -v f="$f" 'BEGIN{print 2*f}')")"
echo "  faster than awk (not a tty):   $plain s vs $awkt s  $(verdict "$plain" "$awkt")"
echo "  faster than awk (pty):         $pty s vs $awkt s  $(verdict "$pty" "$awkt")"
echo "  peak under 8 MB:               $peakBig KB (pty $peakPty KB)  $(verdict "$(( peakBig > peakPty ? peakBig : peakPty ))" 8192)"
echo "  10 MB to 100 MB peak within 1 MB: $peakMid KB -> $peakBig KB  $(verdict "$(( peakBig - peakMid ))" 1024)"
