#!/bin/sh
# The suite's own X server, for a plain `ctest` run without a display. CTest runs `start` before
# the first test that needs X and `stop` after the last one; those tests run through `run`.
# Under xvfb-run (the README's `make test`), or on a desktop, DISPLAY is already set: `start`
# then starts nothing and `run` leaves DISPLAY as it is.
#
#   xvfb_fixture.sh start STATE   start Xvfb on a free display; STATE gets "pid display"
#   xvfb_fixture.sh stop STATE    end the Xvfb named in STATE (only that pid), remove STATE
#   xvfb_fixture.sh run STATE CMD...   run CMD with DISPLAY from STATE when none is set
set -eu
action=$1
state=$2
shift 2

case $action in
start)
  rm -f "$state"
  if [ -n "${DISPLAY:-}" ]; then
    echo "using the display given: DISPLAY=$DISPLAY"
    exit 0
  fi
  if ! command -v Xvfb >/dev/null; then
    echo "no Xvfb to run the window tests on: install xvfb (scripts/install-deps.sh)" >&2
    exit 1
  fi
  # Xvfb picks a free display itself and writes its number to fd 3 once it takes clients. It
  # must not reset when its last client leaves (a test connecting then would be refused), and
  # holds none of CTest's pipes, or CTest would wait for it to end.
  number_file="$state.display"
  rm -f "$number_file"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -noreset -nolisten tcp \
    3>"$number_file" </dev/null >"$state.log" 2>&1 &
  pid=$!
  tries=0
  while [ ! -s "$number_file" ]; do
    if ! kill -0 "$pid" 2>/dev/null || [ $tries -ge 100 ]; then
      echo "Xvfb did not start:" >&2
      cat "$state.log" >&2
      kill "$pid" 2>/dev/null || true
      exit 1
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  echo "$pid $(cat "$number_file")" >"$state"
  rm -f "$number_file"
  echo "started Xvfb (pid $pid) on display :$(cut -d' ' -f2 "$state")"
  ;;
stop)
  [ -f "$state" ] || exit 0
  read -r pid display <"$state"
  # Only the server this fixture started: a pid that now names another program is left alone.
  if [ "$(cat /proc/"$pid"/comm 2>/dev/null)" = Xvfb ]; then
    kill "$pid"
    tries=0
    while kill -0 "$pid" 2>/dev/null && [ $tries -lt 50 ]; do
      tries=$((tries + 1))
      sleep 0.1
    done
    echo "stopped Xvfb (pid $pid) on display :$display"
  fi
  rm -f "$state" "$state.log"
  ;;
run)
  if [ -z "${DISPLAY:-}" ] && [ -f "$state" ]; then
    read -r pid display <"$state"
    DISPLAY=":$display"
    export DISPLAY
  fi
  exec "$@"
  ;;
*)
  echo "usage: $0 start|stop|run STATE [CMD...]" >&2
  exit 2
  ;;
esac
