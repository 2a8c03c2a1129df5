#!/usr/bin/env bash
# Builds and runs every test: a normal build (with the shipped static viewer
# programs), a host build under the address and undefined-behaviour
# sanitizers, and a clang build (Release), so the code keeps compiling with
# both compilers. Warnings are errors in all of them. Every build runs even
# when an earlier one failed; the last lines say how each went
# (scripts/test_summary.sh).
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh" || exit 1
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT

normal() {
  "$root/scripts/build.sh" "$root/build" &&
    (cd "$root/build" && ctest --output-on-failure -j"$jobs" --timeout 600)
}
sanitizer() {
  "$root/scripts/build.sh" "$root/build-sanitize" -DLST_SANITIZE=ON &&
    (cd "$root/build-sanitize" && ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --output-on-failure -j"$jobs" --timeout 600)
}
clang_release() { "$root/scripts/compilers.sh" clang Release; }

echo "== normal build"
normal 2>&1 | tee "$logs/normal"
echo "== sanitizer build"
sanitizer 2>&1 | tee "$logs/sanitizer"
clang_release 2>&1 | tee "$logs/clang"

echo "== summary"
"$root/scripts/test_summary.sh" normal "$logs/normal" sanitizer "$logs/sanitizer" clang-release "$logs/clang"
