#!/usr/bin/env bash
# scripts/test_summary.sh over CTest logs of each kind: all passed, some
# failed and skipped, a build that stopped before its tests.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/green" <<'LOG'
100% tests passed, 0 tests failed out of 686

Total Test time (real) =  15.44 sec

The following tests did not run:
	392 - Lstwrap.UnwritableOutputFolderIsToldBeforeTheList (Skipped)
LOG
cat >"$work/red" <<'LOG'
99% tests passed, 2 tests failed out of 300

The following tests FAILED:
	 12 - Runtime.Something (Failed)
	 13 - Runtime.Other (Failed)
LOG
cat >"$work/broken" <<'LOG'
/work/x.cpp:1:1: error: expected declaration
gmake: *** [Makefile:146: all] Error 2
LOG
failures=0
expect() {  # what, expected status, expected output, logs...
  local what="$1" want="$2" text="$3" status out
  shift 3
  set +e
  out="$(bash "$root/scripts/test_summary.sh" "$@")"
  status=$?
  set -e
  if [[ $status -ne $want || $out != "$text" ]]; then
    printf 'FAIL %s: status %s (want %s)\n%s\n--- want\n%s\n' "$what" "$status" "$want" "$out" "$text"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}
expect "all green" 0 $'normal: 685 passed, 0 failed, 1 skipped\nall: 685 passed, 0 failed, 1 skipped' \
  normal "$work/green"
expect "one build red" 1 \
  $'normal: 685 passed, 0 failed, 1 skipped\nsanitizer: 298 passed, 2 failed, 0 skipped\nall: 983 passed, 2 failed, 1 skipped' \
  normal "$work/green" sanitizer "$work/red"
expect "a build that did not reach its tests" 1 \
  $'normal: 685 passed, 0 failed, 1 skipped\nclang-release: did not reach its tests (see the lines above)\nall: 685 passed, 1 failed, 1 skipped' \
  normal "$work/green" clang-release "$work/broken"
exit $((failures > 0))
