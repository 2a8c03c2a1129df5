#!/usr/bin/env bash
# Builds everything, converts the bundled sample list into ALLFILES.EXE in
# sample-run/ and, when this is a terminal, opens it in the viewer.
#   scripts/sample.sh        English viewer (/E)
#   scripts/sample.sh /N     Dutch viewer
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
switch="${1:-/E}"
"$root/scripts/ensure-tools.sh"
"$root/scripts/build.sh" "$root/build"

run="$root/sample-run"
rm -rf "$run"
mkdir -p "$run"
cp "$root"/examples/*.LST "$root"/examples/LSTWRAP.CTL "$run"/
cp "$root/build/bin/LSTWRAP.OVL" "$root/build/bin/LSTWRAP.OV2" "$run"/
cd "$run"
list="$(cd "$root/examples" && ls *.LST | head -n1)"
set +e
"$root/build/bin/LSTWRAP" "$list" "$switch" </dev/null
status=$?
set -e
echo "LSTWRAP ended with status $status; $(ls -l ALLFILES.EXE 2>/dev/null || echo 'no ALLFILES.EXE')"
if [[ $status -eq 0 && -t 0 && -t 1 ]]; then
  ./ALLFILES.EXE
fi
exit $status
