#!/usr/bin/env bash
# scripts/ensure-tools.sh while another apt job holds apt's lock: it waits
# and says so, gives up after its time with a word of its own, and passes
# any other apt failure on at once. apt-get, dpkg-query and sudo are
# stand-ins on PATH that log their calls; nothing is installed.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
exit 1
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/usr/bin/env bash
exec "$@"
STUB
# Locked for the first $LOCKED calls, then as $THEN says (ok or broken).
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$1" >>"$CALLS"
n=$(wc -l <"$CALLS")
if ((n <= LOCKED)); then
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [[ $THEN == broken ]]; then
  echo "E: Unable to locate package nothing" >&2
  exit 100
fi
exit 0
STUB
chmod +x "$work/bin/"*

failures=0
check() {  # what, expected status, expected calls, text the output must hold
  local what="$1" want="$2" calls="$3" text="$4" status
  : >"$work/calls"
  set +e
  PATH="$work/bin:$PATH" CALLS="$work/calls" LST_APT_LOCK_WAIT=2 LST_APT_LOCK_POLL=1 \
    bash "$root/scripts/ensure-tools.sh" >"$work/out" 2>&1
  status=$?
  set -e
  local got
  got="$(tr '\n' ' ' <"$work/calls")"
  if [[ $status -ne $want || $got != "$calls" ]] || ! grep -q -- "$text" "$work/out"; then
    echo "FAIL $what: status $status (want $want), apt-get calls '$got' (want '$calls')"
    cat "$work/out"
    failures=$((failures + 1))
  else
    echo "ok   $what"
  fi
}

LOCKED=2 THEN=ok check "lock released while waiting" 0 "update update update install " \
  "another apt job holds apt's lock; waiting for it"
LOCKED=99 THEN=ok check "lock held past the wait" 100 "update update update " \
  "apt is still locked by another job after 2 s"
LOCKED=0 THEN=broken check "another failure" 100 "update " "Unable to locate package"
exit $((failures > 0))
