#!/bin/sh
# Runs a cross-built Windows program under Wine: wine-run.sh PROGRAM.exe [ARGUMENTS...].
# The prefix is the build's own (WINEPREFIX when set, else <build>/wine next to the
# program's build tree), never the user's ~/.wine. The prefix is made once, under a lock, and
# the Wine server is started here, with no inherited output: a server that a test's own wine
# starts keeps that test's pipes open, and ctest then waits for it until the server quits.
# It quits by itself 60 s after its last program ends.
set -eu
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine)
if [ -z "${WINEPREFIX:-}" ]; then
  build=$(cd "$(dirname "$1")" && pwd)
  while [ "$build" != / ] && [ ! -f "$build/CMakeCache.txt" ]; do build=$(dirname "$build"); done
  [ "$build" != / ] || build=$(cd "$(dirname "$1")" && pwd)
  WINEPREFIX=$build/wine
fi
export WINEPREFIX
export WINEDEBUG=${WINEDEBUG:--all}
# No "install Mono / Gecko?" dialogs when the prefix is made.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
mkdir -p "$WINEPREFIX"
(
  flock 9
  # A new server also starts the session's services (wineboot): they too must not hold the
  # caller's output.
  if wineserver -p60 </dev/null >/dev/null 2>&1 9>&-; then
    "$wine" wineboot </dev/null >/dev/null 2>&1 9>&-
  fi
) 9>"$WINEPREFIX.lock"
case $1 in
  *_tests.exe)
    # A suite prints its header before any test runs, so one that fails having printed nothing
    # never ran: Wine did not start it (seen once in some thousands of starts under a loaded
    # run). That one start is tried again, saying so; a test that fails still fails.
    out=$(mktemp)
    status=0
    "$wine" "$@" >"$out" 2>&1 || status=$?
    if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
      echo "wine-run: $1 ended with status $status before printing anything; starting it again" >&2
      status=0
      "$wine" "$@" >"$out" 2>&1 || status=$?
    fi
    cat "$out"
    rm -f "$out"
    exit "$status"
    ;;
esac
exec "$wine" "$@"
