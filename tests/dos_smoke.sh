#!/usr/bin/env bash
# The DOS viewers in DOSBox over the converted sample (run by ctest):
#   tests/dos_smoke.sh <build folder> <source folder> [<DOS tools folder>]
# Keys put in the BIOS buffer beforehand: Ctrl-C and Ctrl-Break at the start
# prompt and in the menu (keys like any other: ignored there, the farewell
# screen's "any key"), Enter, Enter on the first area, Esc, Esc. Each edition
# must show its title, the menu, the area's first page and the farewell
# screen, and end with errorlevel 0; without ALLFILES.EXE errorlevel 1; with
# too little memory left for the line buffer, failure 7 on the error screen.
set -euo pipefail
build="$1"
source="$2"
# The DOS helper programs the build assembles from tests/dos/ (platform/dos/CMakeLists.txt).
tools="${3:-$build/bin/dos/tools}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in STUFKEYS SCRNDUMP HOLDMEM; do
  [[ -f "$tools/$tool.COM" ]] || { echo "$tools/$tool.COM is missing: build the dos target"; exit 1; }
  cp "$tools/$tool.COM" "$work/"
done

run_dosbox() {  # <folder> <keys> <program> [<program run before the keys>]
  cat > "$1/RUN.CNF" <<CONF
[sdl]
output=surface
[cpu]
core=normal
cputype=386
cycles=max
[mixer]
nosound=true
[speaker]
pcspeaker=false
[autoexec]
mount c $1
c:
SCRNDUMP
${4:-}
STUFKEYS $2
$3
IF ERRORLEVEL 1 GOTO ONE
ECHO 0 > RESULT.TXT
GOTO END
:ONE
ECHO 1 > RESULT.TXT
:END
exit
CONF
  rm -f "$1/RESULT.TXT"
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 dosbox -conf "$1/RUN.CNF" -noconsole >/dev/null 2>&1 || true
  [[ -f "$1/RESULT.TXT" ]] || { echo "DOSBox gave no errorlevel (hang or crash)"; exit 1; }
  tr -dc '01' < "$1/RESULT.TXT"
}

# Row `row` (1-25) of screen `n` (0-based) of SCREENS.BIN, characters only.
screen_row() {
  python3 -c 'import sys
data = open(sys.argv[1], "rb").read()
n, row = int(sys.argv[2]), int(sys.argv[3])
cells = data[n * 4000 + (row - 1) * 160:n * 4000 + row * 160]
print(bytes(cells[0::2]).decode("cp437").rstrip())' "$@"
}

failed=0
for edition in OVL:/E OV2:/N; do
  ext="${edition%%:*}"
  dir="$work/$ext"
  mkdir "$dir"
  cp "$work"/*.COM "$dir/"
  cp "$source/examples/BOARD.LST" "$source/examples/LSTWRAP.CTL" "$build/bin/dos/LSTWRAP.$ext" "$dir/"
  (cd "$dir" && "$build/bin/LSTWRAP" BOARD.LST "${edition##*:}" </dev/null >/dev/null)

  status="$(run_dosbox "$dir" "2E03 0000 1C0D 2E03 1C0D 011B 011B 2E03" ALLFILES.EXE)"
  screens=$(( $(stat -c %s "$dir/SCREENS.BIN") / 4000 ))
  title="$(screen_row "$dir/SCREENS.BIN" 0 3)"
  area="$(screen_row "$dir/SCREENS.BIN" 5 2)"
  echo "LSTWRAP.$ext: errorlevel $status, $screens key waits; title: ${title# *}; area: $area"
  [[ "$status" == 0 ]] || { echo "  expected errorlevel 0"; failed=1; }
  [[ "$screens" == 8 ]] || { echo "  expected 8 key waits"; failed=1; }
  [[ "$title" == *LSTWRAP* ]] || { echo "  no title screen"; failed=1; }
  [[ "$area" == *"General Utilities"* ]] || { echo "  the first area's page is not shown"; failed=1; }

  rm "$dir/ALLFILES.EXE"
  cp "$dir/LSTWRAP.$ext" "$dir/VIEWER.EXE"
  status="$(run_dosbox "$dir" "011B 011B" VIEWER.EXE)"
  echo "LSTWRAP.$ext without ALLFILES.EXE: errorlevel $status"
  [[ "$status" == 1 ]] || { echo "  expected errorlevel 1"; failed=1; }

  (cd "$dir" && "$build/bin/LSTWRAP" BOARD.LST "${edition##*:}" </dev/null >/dev/null)
  status="$(run_dosbox "$dir" "011B" ALLFILES.EXE HOLDMEM)"
  message="$(screen_row "$dir/SCREENS.BIN" 0 1)"
  echo "LSTWRAP.$ext with 80000 bytes of memory free: errorlevel $status; $message"
  [[ "$status" == 1 && "$message" == *7 ]] || { echo "  expected failure 7 and errorlevel 1"; failed=1; }
done
exit "$failed"
