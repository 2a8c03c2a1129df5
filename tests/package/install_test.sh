#!/usr/bin/env bash
# `cmake --install` into a scratch prefix: the programs, viewer files,
# examples, manual pages and licence are where an operator looks for them,
# and the installed programs convert every example with the installed
# viewer files.
#   install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$(mktemp -d /tmp/lstwrap-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
source "$here/installed_tree.sh"
check_installed_tree "$prefix" "$build"
