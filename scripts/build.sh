#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1, with extra
# cmake arguments after it). The programs land in <folder>/bin/. Warnings are
# errors here; a build of the project by others keeps them warnings.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLST_WERROR=ON "$@" >/dev/null
cmake --build "$dir" -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
