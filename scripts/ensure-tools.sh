#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail

needed=()
have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }
for pkg in g++ clang libclang-rt-14-dev cmake make libgtest-dev libgmock-dev libvterm-dev musl-tools musl-dev tmux \
           bsdutils time python3 groff-base man-db dpkg-dev lintian console-data dosbox g++-mingw-w64-i686 \
           wine wine32:i386; do
  have_pkg "$pkg" || needed+=("$pkg")
done
# Another apt job (an unattended upgrade, a second terminal) holds apt's
# lock for a while: wait for it, a few minutes at most, rather than fail.
lock_wait="${LST_APT_LOCK_WAIT:-300}"  # seconds
lock_poll="${LST_APT_LOCK_POLL:-5}"
apt_waiting() {
  local waited=0 log status
  log="$(mktemp)"
  while :; do
    set +e
    $SUDO apt-get "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    set -e
    if ((status == 0)) || ! grep -q "Could not get lock\|Unable to acquire the dpkg frontend lock\|is another process using it" "$log"; then
      rm -f "$log"
      return "$status"
    fi
    if ((waited >= lock_wait)); then
      echo "ensure-tools.sh: apt is still locked by another job after ${waited} s; run this again when it is done" >&2
      rm -f "$log"
      return "$status"
    fi
    echo "ensure-tools.sh: another apt job holds apt's lock; waiting for it (${waited} s of ${lock_wait} s so far)" >&2
    sleep "$lock_poll"
    waited=$((waited + lock_poll))
  done
}

if ((${#needed[@]})); then
  echo "Installing: ${needed[*]}"
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # Wine runs the 32-bit Windows viewer in the tests: its 32-bit part comes
  # from the i386 architecture.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  apt_waiting update -q
  apt_waiting install -y -q "${needed[@]}"
fi
