#!/usr/bin/env bash
# Makes the README's pictures again from today's code: runs the converter and
# the English viewer in-process on the bundled sample (tools/screens/
# screen_dump), takes the screens' cells as they are and renders each as a
# 640 x 400 PNG with the IBM VGA 8 x 16 font (tools/screens/render_png.py).
#   scripts/screens.sh                       all pictures into docs/screens/
#   scripts/screens.sh --out DIR menu area   some of them, elsewhere
#   --build DIR   the build folder to use (default build/, built if needed)
#   --cells       keep each screen's cells beside its picture (NAME.cells)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
out="$root/docs/screens"
keep_cells=0
names=()
while (($#)); do
  case "$1" in
    --build) build="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --cells) keep_cells=1; shift ;;
    -*) echo "screens.sh: unknown option $1" >&2; exit 2 ;;
    *) names+=("$1"); shift ;;
  esac
done
((${#names[@]})) || names=(title menu area help progress completed)

if [[ ! -x "$build/bin/screen_dump" ]]; then
  [[ -f "$build/CMakeCache.txt" ]] || "$root/scripts/build.sh" "$build"
  cmake --build "$build" --target screen_dump >/dev/null
fi
cells="$(mktemp -d /tmp/lstwrap-screens-XXXXXX)"
trap 'rm -rf "$cells"' EXIT
"$build/bin/screen_dump" "$root/examples" "$cells"

mkdir -p "$out"
for name in "${names[@]}"; do
  [[ -f "$cells/$name.cells" ]] || { echo "screens.sh: no screen called $name" >&2; exit 2; }
  python3 "$root/tools/screens/render_png.py" "$cells/$name.cells" "$out/$name.png"
  ((keep_cells)) && cp "$cells/$name.cells" "$out/"
  echo "$out/$name.png"
done
