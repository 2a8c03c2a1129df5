#!/usr/bin/env bash
# The closing lines of scripts/test.sh: one line a build from its CTest log
# ("normal: 685 passed, 0 failed, 1 skipped"), then one for all of them.
# A log without CTest's result line is a build that did not get as far as
# its tests, counted as one failure. Exit status 1 when anything failed.
#   scripts/test_summary.sh NAME LOG [NAME LOG ...]
set -uo pipefail
all_passed=0 all_failed=0 all_skipped=0 broken=0
while (($# >= 2)); do
  name="$1" log="$2"
  shift 2
  result="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" 2>/dev/null | tail -n1)"
  if [[ -z $result ]]; then
    echo "$name: did not reach its tests (see the lines above)"
    all_failed=$((all_failed + 1))
    broken=1
    continue
  fi
  failed="$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$result")"
  total="$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$result")"
  skipped="$(grep -cE '^[[:space:]]*[0-9]+ - .* \((Skipped|Disabled)\)$' "$log")"
  passed=$((total - failed - skipped))
  echo "$name: $passed passed, $failed failed, $skipped skipped"
  all_passed=$((all_passed + passed))
  all_failed=$((all_failed + failed))
  all_skipped=$((all_skipped + skipped))
done
echo "all: $all_passed passed, $all_failed failed, $all_skipped skipped"
((all_failed == 0 && broken == 0))
