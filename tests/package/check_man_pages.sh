#!/usr/bin/env bash
# Fails when groff or man warns about any of the given manual pages, in a
# UTF-8 and in a plain ASCII locale (the two ways man-db formats a page).
set -uo pipefail
status=0
for page in "$@"; do
  for run in "groff -ww -z -man -Tutf8" "groff -ww -z -man -Tascii" \
             "env LC_ALL=C.UTF-8 man --warnings -l" "env LC_ALL=C man --warnings -l"; do
    warnings="$($run "$page" 2>&1 >/dev/null)"
    if [[ -n "$warnings" ]]; then
      echo "FAIL: $run $page:"
      echo "$warnings"
      status=1
    fi
  done
  # The page must say something: a page that formats to nothing is broken too.
  lines="$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$page" 2>/dev/null | wc -l)"
  if ((lines < 20)); then
    echo "FAIL: $page formats to $lines lines"
    status=1
  fi
done
exit $status
