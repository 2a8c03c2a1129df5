#!/usr/bin/env bash
# The README's examples that run from the checkout, run as written in a
# scratch folder laid out like one (examples/ and build/ linked in): each
# block that follows a paragraph starting "From the checkout" must end with
# status 0 and leave the files it names.
#   readme_examples_test.sh SOURCE_DIR BUILD_DIR
set -euo pipefail
source_dir="$1"
build_dir="$2"
# The examples take the DOS viewer and the Linux ones, which a build
# leaves out where their toolchains are missing (and with the sanitizers).
for needed in bin/dos/LSTWRAP.OVL bin/LSTWRAP.OVL bin/LSTWRAP.OV2; do
  if [[ ! -f $build_dir/$needed ]]; then
    echo "no $needed in this build"
    exit 77
  fi
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
ln -s "$source_dir/examples" "$work/examples"
ln -s "$build_dir" "$work/build"
# Each such block into its own file.
awk -v out="$work/block" '
  /^From the checkout/ { wanted = 1; next }
  wanted && /^```sh$/ { inside = 1; n++; next }
  inside && /^```$/ { inside = 0; wanted = 0; next }
  inside { print > (out n ".sh") }
' "$source_dir/README.md"
blocks=("$work"/block*.sh)
if [[ ! -f ${blocks[0]} ]]; then
  echo "FAIL: no block after a paragraph starting 'From the checkout' in README.md"
  exit 1
fi
failures=0
for block in "${blocks[@]}"; do
  if (cd "$work" && bash -e "$block") >"$work/out" 2>&1 </dev/null; then
    echo "ok   $(head -n1 "$block")"
  else
    echo "FAIL $(cat "$block")"
    cat "$work/out"
    failures=$((failures + 1))
  fi
done
for made in board/ALLFILES.EXE board/LINUX.EXE; do
  [[ -s $work/$made ]] || { echo "FAIL: the examples did not make $made"; failures=$((failures + 1)); }
done
exit $((failures > 0))
