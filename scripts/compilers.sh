#!/usr/bin/env bash
# Builds the project with each compiler and build type that must keep
# compiling (g++ and clang++, Release and Debug), warnings as errors, into
# build-<compiler>-<type>/, and runs the tests of each build.
#   scripts/compilers.sh                   all four builds
#   scripts/compilers.sh clang Release     one of them
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
compilers="${1:-gcc clang}"
types="${2:-Release Debug}"
for compiler in $compilers; do
  case "$compiler" in
    gcc) cc=gcc cxx=g++ ;;
    clang) cc=clang cxx=clang++ ;;
    *) echo "compilers.sh: unknown compiler $compiler (gcc or clang)" >&2; exit 2 ;;
  esac
  for type in $types; do
    dir="$root/build-$compiler-$type"
    echo "== $compiler $type build"
    CC="$cc" CXX="$cxx" cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE="$type" -DLST_WERROR=ON >/dev/null
    cmake --build "$dir" -j"$jobs"
    (cd "$dir" && ctest --output-on-failure -j"$jobs" --timeout 600)
  done
done
