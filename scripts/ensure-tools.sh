#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

needed=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in g++ clang libclang-rt-14-dev cmake make libgtest-dev libgmock-dev libvterm-dev musl-tools musl-dev tmux \
           bsdutils time python3 groff-base man-db dpkg-dev lintian console-data dosbox; do
  have_pkg "$pkg" || needed+=("$pkg")
done
if ((${#needed[@]})); then
  echo "Installing: ${needed[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q "${needed[@]}"
fi
