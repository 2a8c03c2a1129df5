#!/usr/bin/env bash
# Builds everything and makes the Debian package from the install rules:
# build/package/lstwrap_<version>_amd64.deb (its path is printed last), then
# lintian's findings on it (the README's Package section says which remain
# and why); an error from lintian fails the script.
#   sudo dpkg -i build/package/lstwrap_*.deb     installs it
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/ensure-tools.sh"
"$root/scripts/build.sh" "$root/build"
rm -f "$root"/build/package/lstwrap_*.deb
(cd "$root/build" && cpack -G DEB >/dev/null)
deb="$(ls "$root"/build/package/lstwrap_*.deb)"
if command -v lintian >/dev/null; then
  findings="$(lintian "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
  [[ -n "$findings" ]] && echo "$findings" >&2
  if grep -q '^E: ' <<<"$findings"; then
    echo "lintian finds errors in $deb" >&2
    exit 1
  fi
fi
echo "$deb"
