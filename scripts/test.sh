#!/usr/bin/env bash
# Builds and runs every test: a normal build (with the shipped static viewer
# programs), a host build under the address and undefined-behaviour
# sanitizers, and a clang build (Release), so the code keeps compiling with
# both compilers. Warnings are errors in all of them.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"

echo "== normal build"
"$root/scripts/build.sh" "$root/build"
(cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== sanitizer build"
"$root/scripts/build.sh" "$root/build-sanitize" -DLST_SANITIZE=ON
(cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j"$jobs" --timeout 600)

"$root/scripts/compilers.sh" clang Release
