#!/usr/bin/env bash
# The Debian package: built by CPack from this build, it installs into a
# scratch root (dpkg -x), holds what the install holds under /usr, and the
# programs installed from it convert every example with the viewer files
# installed from it. Its programs carry no debug information, and, where
# lintian is given, lintian finds no error in it.
#   deb_test.sh BUILD_DIR [LINTIAN]
set -euo pipefail
build="$1"
lintian="${2:-}"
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
for program in "$work/root/usr/bin/lstwrap" "$work/root/usr/bin/LSTWRAP"; do
  if readelf -S "$program" | grep -qE '\.debug_|\.symtab'; then
    echo "FAIL: ${program#"$work/root"} in the package is not stripped"
    exit 1
  fi
done
# The viewer files are copied into ALLFILES.EXE byte for byte: never stripped.
cmp "$build/bin/LSTWRAP.OVL" "$work/root/usr/share/lstwrap/linux/LSTWRAP.OVL"

if [[ -n "$lintian" ]]; then
  # Errors fail; warnings and notes are printed for the log.
  report="$("$lintian" --no-tag-display-limit "$deb" 2>&1 | grep -v 'running with root privileges' || true)"
  [[ -n "$report" ]] && echo "$report"
  if grep -q '^E: ' <<<"$report"; then
    echo "FAIL: lintian finds errors in $deb"
    exit 1
  fi
fi
source "$here/installed_tree.sh"
check_installed_tree "$work/root/usr" "$build"
