#!/usr/bin/env bash
# Bytes sent to the terminal and time taken by the terminal side: a full
# redraw of a box-drawing screen, one changed row, one changed cell, and a
# long scan that changes three rows per line, each against a baseline that
# sends every cell of every update. Usage: bench/terminal_bench.sh [lines]
# (default 100000); builds into build-bench/ unless BUILD_DIR is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${BUILD_DIR:-$root/build-bench}"
lines="${1:-100000}"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" -j"$(nproc)" --target terminal_bench >/dev/null
for style in "C.UTF-8 truecolor" "C.UTF-8 -" "C truecolor"; do
  set -- $style
  echo "== LANG=$1 COLORTERM=$2"
  env -u LC_ALL -u LC_CTYPE LANG="$1" COLORTERM="$2" "$dir/bin/terminal_bench" "$lines"
done
