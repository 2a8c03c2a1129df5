#!/usr/bin/env bash
# Builds everything, converts the bundled sample list into ALLFILES.EXE in
# sample-run/ and opens it: the Linux one in this terminal, the DOS one in
# DOSBox where DOSBox and a display are there, the pc one (DOS and Windows)
# under Wine in this terminal, or else in DOSBox.
#   scripts/sample.sh             English viewer (/E), ALLFILES.EXE for Linux
#   scripts/sample.sh /N          Dutch viewer
#   scripts/sample.sh --dos [/N]  ALLFILES.EXE for DOS (the viewer files of build/bin/dos/)
#   scripts/sample.sh --pc [/N]   ALLFILES.EXE for DOS and Windows (build/bin/pc/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
target=linux
switch=/E
for arg in "$@"; do
  case "$arg" in
    --dos) target=dos ;;
    --pc) target=pc ;;
    --linux) target=linux ;;
    /E | /e | /N | /n) switch="$arg" ;;
    *)
      echo "usage: scripts/sample.sh [--pc|--dos|--linux] [/E|/N]" >&2
      exit 2
      ;;
  esac
done
"$root/scripts/ensure-tools.sh"
"$root/scripts/build.sh" "$root/build"

viewers="$root/build/bin"
[[ $target == dos || $target == pc ]] && viewers="$root/build/bin/$target"
run="$root/sample-run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/examples/*.LST "$root"/examples/LSTWRAP.CTL "$run"/
# LSTWRAP takes whichever viewer files lie in the current directory.
cp "$viewers/LSTWRAP.OVL" "$viewers/LSTWRAP.OV2" "$run"/
cd "$run"
list="$(cd "$root/examples" && ls *.LST | head -n1)"
set +e
"$root/build/bin/LSTWRAP" "$list" "$switch" </dev/null
status=$?
set -e
echo "LSTWRAP ended with status $status; $(ls -l ALLFILES.EXE 2>/dev/null || echo 'no ALLFILES.EXE')"
if [[ $status -ne 0 ]]; then
  exit $status
fi
if [[ $target == linux ]]; then
  if [[ -t 0 && -t 1 ]]; then
    ./ALLFILES.EXE
  fi
elif [[ $target == pc ]] && command -v wine >/dev/null && [[ -t 0 && -t 1 ]]; then
  # The Windows part, in this terminal: Wine gives it the terminal as its
  # console (the first run in a new Wine folder takes a while to set it up).
  WINEDEBUG=-all wine ALLFILES.EXE || status=$?
elif ! command -v dosbox >/dev/null; then
  echo "dosbox is not installed: run $run/ALLFILES.EXE in DOS, FreeDOS or DOSBox$([[ $target == pc ]] && echo ', or on Windows')"
elif [[ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  echo "no display for DOSBox: run it there with  dosbox -exit $run/ALLFILES.EXE"
  [[ $target == pc ]] && echo "or in a terminal with  cd $run && wine ALLFILES.EXE"
else
  # DOSBox mounts the file's folder as C: and runs it; -exit closes its
  # window when the program ends.
  dosbox -exit "$run/ALLFILES.EXE"
fi
exit $status
