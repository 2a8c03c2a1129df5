#!/usr/bin/env bash
# Builds everything and makes the Debian package from the install rules:
# build/package/lstwrap_<version>_amd64.deb (its path is printed last).
#   sudo dpkg -i build/package/lstwrap_*.deb     installs it
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
"$root/scripts/build.sh" "$root/build"
rm -f "$root"/build/package/lstwrap_*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
ls "$root"/build/package/lstwrap_*.deb
