#!/usr/bin/env bash
# The Wine prefix of a test run: `wine_prefix.sh make PREFIX` makes a fresh
# 32-bit one (the tests' fixture set-up), `wine_prefix.sh remove PREFIX`
# stops its Wine server and removes it (about 600 MB). Without Wine there is
# nothing to do; the tests then say they were skipped.
set -euo pipefail
action="$1"
prefix="$2"
command -v wine >/dev/null || { echo "wine is not installed: the Wine tests are skipped"; exit 0; }
export WINEPREFIX="$prefix" WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml='
unset DISPLAY WAYLAND_DISPLAY
case "$action" in
  make)
    [[ -d "$prefix" ]] && { wineserver -k 2>/dev/null || true; rm -rf "$prefix"; }
    mkdir -p "$(dirname "$prefix")"
    wineboot -i </dev/null >/dev/null 2>&1
    wineserver -w
    [[ -f "$prefix/system.reg" ]] || { echo "wineboot made no prefix in $prefix"; exit 1; }
    ;;
  remove)
    [[ -d "$prefix" ]] || exit 0
    wineserver -k 2>/dev/null || true
    rm -rf "$prefix"
    ;;
  *) echo "usage: wine_prefix.sh make|remove PREFIX" >&2; exit 2 ;;
esac
