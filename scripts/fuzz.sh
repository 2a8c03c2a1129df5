#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers, the files side in memory) into build-fuzz/ and runs them on the
# seed corpus of tests/fuzz/corpus/.
#   scripts/fuzz.sh short          every target for about a minute, one worker (CI)
#   scripts/fuzz.sh long [SECONDS] every target on all cores for SECONDS
#                                  (default 1800 in all), workers shared out
#   scripts/fuzz.sh build          only build
# FUZZ_JOBS caps the cores (default all). For a long run, FUZZ_PLAN gives
# each target its own workers and seconds instead, as TARGET:WORKERS:SECONDS
# words: a cheap target reaches its runs with one core and a short time,
# and the costly ones get the rest, e.g.
#   FUZZ_PLAN="viewer:3:1800 converter:3:1800 format:1:700 keys:1:1500"
# Findings (crash-*, leak-*, timeout-*) land in fuzz-run/<target>/; the
# corpus grown by a run stays in fuzz-run/<target>/corpus/, the one in the
# tree is only read. Ends with status 1 when any target found something.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
mode="${1:-short}"
build="$root/build-fuzz"
out="$root/fuzz-run"
targets=(viewer converter format keys)
"$root/scripts/ensure-tools.sh"

jobs="${FUZZ_JOBS:-$(nproc)}"
CXX=clang++ CC=clang cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLST_FUZZ=ON >/dev/null
cmake --build "$build" -j"$jobs" --target fuzz_targets test_runtime
# The runtime's own tests under clang's sanitizer build: the signal handlers
# must leave the fatal signals to the sanitizer there too.
ASAN_OPTIONS=detect_leaks=0 "$build/bin/test_runtime" --gtest_filter='Signals.*:Program.*' --gtest_brief=1
[[ "$mode" == build ]] && exit 0

declare -A workers seconds
case "$mode" in
  short) for target in "${targets[@]}"; do workers[$target]=1; seconds[$target]=60; done ;;
  long) share=$(( jobs / ${#targets[@]} )); ((share >= 1)) || share=1
        for target in "${targets[@]}"; do workers[$target]=$share; seconds[$target]="${2:-1800}"; done
        for word in ${FUZZ_PLAN:-}; do
          IFS=: read -r target count time <<<"$word"
          [[ -n "${workers[$target]:-}" && "$count" =~ ^[1-9][0-9]*$ && "$time" =~ ^[1-9][0-9]*$ ]] ||
            { echo "FUZZ_PLAN: '$word' is no TARGET:WORKERS:SECONDS of ${targets[*]}" >&2; exit 2; }
          workers[$target]=$count; seconds[$target]=$time
        done ;;
  *) echo "usage: $0 short|long [SECONDS]|build" >&2; exit 2 ;;
esac

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:symbolize=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Inputs larger than these add time, not paths: the viewer reads from byte
# 40000 of its file (the input starts there), the converter's lists are
# text, the formatter's patterns short and the key streams a few reads long.
declare -A max_len=([viewer]=65536 [converter]=16384 [format]=512 [keys]=1024)

run_target() {
  local target="$1" dir="$out/$1"
  mkdir -p "$dir/corpus"
  (cd "$dir" && "$build/bin/fuzz_$target" -max_total_time="${seconds[$target]}" -max_len="${max_len[$target]}" \
     -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 -jobs="${workers[$target]}" -workers="${workers[$target]}" \
     "$dir/corpus" "$root/tests/fuzz/corpus/$target" >"$dir/log" 2>&1) || true
}

rm -rf "$out"
if [[ "$mode" == short ]]; then
  for target in "${targets[@]}"; do run_target "$target"; done
else
  for target in "${targets[@]}"; do run_target "$target" & done
  wait
fi

found=0
for target in "${targets[@]}"; do
  dir="$out/$target"
  # With -jobs the workers log to fuzz-<n>.log (the parent's log repeats
  # them); sum the workers' final figures.
  logs=("$dir"/fuzz-*.log)
  [[ -e "${logs[0]}" ]] || logs=("$dir"/log)
  runs=$(cat "${logs[@]}" 2>/dev/null | awk '/stat::number_of_executed_units/ {s += $2} END {print s + 0}')
  cov=$(cat "${logs[@]}" 2>/dev/null | grep -oE 'cov: [0-9]+' | awk '{if ($2 > m) m = $2} END {print m + 0}')
  findings=$(find "$dir" -maxdepth 1 -name 'crash-*' -o -maxdepth 1 -name 'leak-*' -o -maxdepth 1 -name 'timeout-*' \
    -o -maxdepth 1 -name 'oom-*' | wc -l)
  corpus=$(find "$dir/corpus" -type f | wc -l)
  span="${seconds[$target]}" count="${workers[$target]}"
  echo "fuzz_$target: $runs runs in ${span}s x $count worker(s), $(( runs / span )) runs/s in all," \
       "$(( runs / span / count )) a worker, cov $cov, corpus $corpus, findings $findings"
  ((findings == 0)) || found=1
done
exit $found
