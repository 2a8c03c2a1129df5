#!/usr/bin/env bash
# The Debian package: built by CPack from this build, it installs into a
# scratch root (dpkg -x), holds what the install holds under /usr, and the
# programs installed from it convert every example with the viewer files
# installed from it.
#   deb_test.sh BUILD_DIR
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d /tmp/lstwrap-deb-XXXXXX)"
trap 'rm -rf "$work"' EXIT

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >/dev/null)
debs=("$work"/out/lstwrap_*.deb)
[[ -f "${debs[0]}" && ${#debs[@]} -eq 1 ]] || { echo "FAIL: no single lstwrap_*.deb in $work/out"; exit 1; }
deb="${debs[0]}"

fields="$(dpkg-deb -f "$deb" Package Version Architecture Maintainer Description)"
for field in "Package: lstwrap" "Architecture: amd64" "Version: 2.1a-1"; do
  grep -qx "$field" <<<"$fields" || { echo "FAIL: $deb has no '$field':"; echo "$fields"; exit 1; }
done
# Paths are Debian's: everything under /usr, nothing under /usr/local.
if dpkg-deb -c "$deb" | awk '{print $6}' | grep -vE '^\./(usr(/(bin|share)(/.*)?)?/?)?$' | grep .; then
  echo "FAIL: files outside /usr/bin and /usr/share"
  exit 1
fi

dpkg -x "$deb" "$work/root"
source "$here/installed_tree.sh"
check_installed_tree "$work/root/usr" "$build"
