#!/usr/bin/env bash
# A build that cannot make the static Linux viewers (no g++ for x86-64
# Linux, musl's headers missing) still configures, says why on standard
# error, and has no static viewer target; it never leaves them out silently
# or stops. Each case configures the project afresh into a scratch folder
# (the DOS and pc viewers left out, which have checks of their own).
#   static_viewers_left_out_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
scratch="$(mktemp -d /tmp/lstwrap-left-out-XXXXXX)"
trap 'rm -rf "$scratch"' EXIT

# A compiler that answers for another machine.
cat >"$scratch/i686-g++" <<'EOF'
#!/bin/sh
[ "$1" = -dumpmachine ] && echo i686-w64-mingw32
exit 0
EOF
chmod +x "$scratch/i686-g++"
mkdir "$scratch/empty-musl"

# case name | configure argument | what standard error must say
cases=(
  "musl headers missing|-DLST_MUSL_INCLUDE_DIR=$scratch/empty-musl|$scratch/empty-musl/stdlib.h is missing"
  "compiler not there|-DLST_STATIC_CXX=$scratch/no-such-g++|$scratch/no-such-g++ is no compiler for x86-64 Linux"
  "compiler for another machine|-DLST_STATIC_CXX=$scratch/i686-g++|it says \"i686-w64-mingw32\""
)

failures=0
for entry in "${cases[@]}"; do
  IFS='|' read -r name argument expected <<<"$entry"
  build="$scratch/build"
  rm -rf "$build"
  if ! cmake -S "$source_dir" -B "$build" -DLST_DOS_VIEWERS=OFF -DLST_PC_VIEWERS=OFF "$argument" \
       >"$scratch/out" 2>"$scratch/err"; then
    echo "FAIL $name: configuring stopped"; cat "$scratch/err"; failures=$((failures + 1)); continue
  fi
  if ! grep -qF "The static viewer files are not built: " "$scratch/err" ||
     ! grep -qF "$expected" "$scratch/err"; then
    echo "FAIL $name: standard error does not say \"$expected\":"; cat "$scratch/err"
    failures=$((failures + 1)); continue
  fi
  if cmake --build "$build" --target help | grep -qw static_viewers; then
    echo "FAIL $name: the build still has the static_viewers target"; failures=$((failures + 1)); continue
  fi
  echo "ok   $name"
done
exit $((failures > 0))
