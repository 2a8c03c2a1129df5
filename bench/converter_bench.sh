#!/usr/bin/env bash
# The two converters against baselines run in the same go, on a synthetic
# all-files list of about 100 MB (400 areas) and one of 10 MB:
#   floor    cat the list into a copy, the copy into a second file (the bytes
#            LSTWRAP moves: the list into its scratch copy, that into ALLFILES.EXE)
#   awk      a one-liner writing a copy with a form feed before each heading
#   LSTWRAP  standard output not a terminal, and under an 80 x 25 pseudo-terminal
#   lstwrap  the operator's command, -q, standard error not a terminal
# Prints the median wall, user and system time and the peak memory of each,
# and the ratios to the floor of the wall time and of the processor time
# (user + system: on a machine busy with other work the steadier of the two). The page cache holds the lists
# throughout (each run reads what the one before it read), so disk speed
# does not enter. Usage: bench/converter_bench.sh [repeats] (default 5);
# builds into build-bench/ unless BUILD_DIR is set; needs python3.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build-bench}"
repeats="${1:-5}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target LSTWRAP lstwrap >/dev/null
converter="$dir/bin/LSTWRAP"
command="$dir/bin/lstwrap"

work="$(mktemp -d /tmp/lstconv-bench-XXXXXX)"
trap 'rm -rf "$work"' EXIT
cd "$work"
cp "$root/examples/LSTWRAP.CTL" .
# A viewer file the size of a real one: the built DOS viewer when there is
# one (lstwrap looks at what it is given), otherwise bytes of that size.
cmake --build "$dir" --target dos >/dev/null 2>&1 || true
if [[ -f "$dir/bin/dos/LSTWRAP.OVL" ]]; then
  cp "$dir/bin/dos/LSTWRAP.OVL" LSTWRAP.OVL
else
  { printf 'MZ'; head -c 11000 /dev/urandom; } > LSTWRAP.OVL
fi
python3 "$root/bench/converter_make_list.py" BIG.LST 100 400
python3 "$root/bench/converter_make_list.py" MID.LST 10 400
lead="$(printf '\311\315\315')"  # the headings' first three bytes in code page 437

clean() { rm -rf COPY1 COPY2 AWK.OUT ALLFILES.EXE TMP* .lstwrap-*; sync; }

# One run: prints "wall user system peak-KB" for the command.
timed() { python3 "$root/bench/converter_run.py" "$@" | awk '{print $1, $2, $3, $4}'; }

floor_run() { timed sh -c "cat '$1' > COPY1; cat COPY1 > COPY2"; }
awk_run() {
  timed sh -c "LC_ALL=C awk -v lead='$lead' 'index(\$0, lead) == 1 { printf \"\\f\\r\\n\" } { print }' '$1' > AWK.OUT"
}
plain_run() { timed "$converter" "$1" /E; }
pty_run() { timed --pty "$converter" "$1" /E; }
# The viewer file here is a DOS one; a run that wrote nothing would time an
# early refusal, so it stops the benchmark.
lstwrap_run() {
  timed "$command" -q -t dos --viewer-dir . "$1"
  [[ -s ALLFILES.EXE ]] || { echo "lstwrap wrote no ALLFILES.EXE" >&2; exit 1; }
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# Median wall, user and system seconds and the largest peak over the
# repeats: "wall user system peak".
measure() {
  local kind="$1" list="$2" walls=() users=() systems=() peak=0 line
  for ((i = 0; i < repeats; i++)); do
    clean
    line="$("${kind}_run" "$list")"
    read -r w u s kb <<<"$line"
    walls+=("$w")
    users+=("$u")
    systems+=("$s")
    ((kb > peak)) && peak=$kb
  done
  echo "$(printf '%s\n' "${walls[@]}" | median) $(printf '%s\n' "${users[@]}" | median)" \
    "$(printf '%s\n' "${systems[@]}" | median) $peak"
}

kinds=(floor awk plain pty lstwrap)
declare -A result
for list in MID.LST BIG.LST; do
  for kind in "${kinds[@]}"; do
    result[$kind,$list]="$(measure "$kind" $list)"
  done
done
clean

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
field() { awk -v n="$2" '{print $n}' <<<"$1"; }
name_of() {
  case "$1" in
    floor) echo "floor (cat, cat)" ;;
    awk) echo "awk one-liner" ;;
    plain) echo "LSTWRAP, not a tty" ;;
    pty) echo "LSTWRAP, under a pty" ;;
    lstwrap) echo "lstwrap -q" ;;
  esac
}
cpu() { awk -v u="$(field "$1" 2)" -v s="$(field "$1" 3)" 'BEGIN { printf "%.3f", u + s }'; }
printf '%-8s %-22s %8s %8s %8s %9s %8s %8s\n' list run wall-s user-s system-s peak-KB x-floor x-cpu
for list in MID.LST BIG.LST; do
  f="$(field "${result[floor,$list]}" 1)"
  fc="$(cpu "${result[floor,$list]}")"
  size=$(stat -c %s "$list")
  for kind in "${kinds[@]}"; do
    r="${result[$kind,$list]}"
    printf '%-8s %-22s %8s %8s %8s %9s %8s %8s\n' "$list" "$(name_of "$kind")" "$(field "$r" 1)" "$(field "$r" 2)" \
      "$(field "$r" 3)" "$(field "$r" 4)" "$(ratio "$(field "$r" 1)" "$f")" "$(ratio "$(cpu "$r")" "$fc")"
  done
  echo "         ($size bytes, $(grep -c $'\r' "$list" 2>/dev/null || true) lines)"
done

verdict() { if awk -v a="$1" -v b="$2" 'BEGIN { exit !(a <= b) }'; then echo met; else echo MISSED; fi; }
big() { field "${result[$1,BIG.LST]}" "$2"; }
mid() { field "${result[$1,MID.LST]}" "$2"; }
f="$(big floor 1)"
fc="$(cpu "${result[floor,BIG.LST]}")"
lc="$(cpu "${result[lstwrap,BIG.LST]}")"
echo
echo "targets (100 MB list):"
echo "  lstwrap within 1.0 x floor:     $(ratio "$(big lstwrap 1)" "$f") x  $(verdict "$(big lstwrap 1)" "$f")"
echo "    in processor time:            $(ratio "$lc" "$fc") x  $(verdict "$lc" "$fc")"
echo "  lstwrap faster than LSTWRAP:    $(big lstwrap 1) s vs $(big plain 1) s  $(verdict "$(big lstwrap 1)" "$(big plain 1)")"
echo "  LSTWRAP not a tty within 1.5 x: $(ratio "$(big plain 1)" "$f") x  $(verdict "$(big plain 1)" "$(awk -v f="$f" 'BEGIN{print 1.5*f}')")"
echo "  LSTWRAP pty within 2 x:         $(ratio "$(big pty 1)" "$f") x  $(verdict "$(big pty 1)" "$(awk -v f="$f" 'BEGIN{print 2*f}')")"
echo "  LSTWRAP faster than awk:        $(big plain 1) s vs $(big awk 1) s  $(verdict "$(big plain 1)" "$(big awk 1)")"
for kind in plain lstwrap; do
  echo "  $(name_of $kind) peak, 10 MB to 100 MB within 1 MB: $(mid $kind 4) KB -> $(big $kind 4) KB" \
    " $(verdict "$(( $(big $kind 4) - $(mid $kind 4) ))" 1024)"
done
