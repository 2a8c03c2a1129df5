#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (with the shipped static
# viewer programs) and a host build under the address and undefined-behaviour
# sanitizers.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
jobs="$(nproc)"

echo "== normal build"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== sanitizer build"
"$root/scripts/build.sh" "$root/build-sanitize" -DLST_SANITIZE=ON
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 600)
