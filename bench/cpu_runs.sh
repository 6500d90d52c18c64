# Sourced by the CPU scripts of bench/: the one way they start their display servers, on cores
# and display numbers of their own so that they can run beside other work on a shared machine;
# the processes a script starts and ends by pid; the scratch folder $work it removes on exit;
# the readings of /proc and of the results files.
#
# Every script takes, before its own arguments:
#   --cores LIST       run the servers and the programs measured on these CPUs only (taskset -c
#                      LIST, e.g. 12-14); default: wherever the system puts them
#   --displays A-B     start X servers on the first free display number from A to B; default
#                      200-299, clear of xvfb-run's 99 and up
#
#   bench_options "$@"; set -- "${args[@]}"     reads them; leaves the rest in $args
#   pinned COMMAND... &                         COMMAND on the cores (it execs: only in the
#                                               background); "${pin[@]}" COMMAND elsewhere
#   start_x SIZE [XVFB_ARGS...]                 an Xvfb of SIZE (WxH): $x_pid, $x_display
#   start_sway CONFIG_TEXT                      a headless sway: $sway_pid, $sway_run (its folder
#                                               and home), $wayland_display, and $as_user and
#                                               $session to start a client in its session
set -euo pipefail

work=$(mktemp -d)
chmod 755 "$work"  # the user a compositor runs as reads the programs copied here
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

cores=
display_first=200 display_last=299
args=()
bench_options() {
  while [ $# -gt 0 ]; do
    case $1 in
      --cores) cores=${2:?--cores wants a CPU list}; shift 2 ;;
      --displays)
        local range=${2:?--displays wants FROM-TO}
        display_first=${range%-*} display_last=${range#*-}
        [[ $display_first =~ ^[0-9]+$ && $display_last =~ ^[0-9]+$ ]] &&
          [ "$display_first" -le "$display_last" ] ||
          { echo "bench: --displays wants FROM-TO, not $range" >&2; exit 2; }
        shift 2 ;;
      *) args+=("$1"); shift ;;
    esac
  done
  if [ -n "$cores" ]; then
    taskset -c "$cores" true 2>/dev/null || { echo "bench: --cores $cores names no CPU of this machine" >&2; exit 2; }
    pin=(taskset -c "$cores")
  fi
}

# Becomes COMMAND on the cores, so that a `pinned ... &` leaves its pid in $!: for the
# background, or in a subshell of its own.
pin=()
pinned() { exec "${pin[@]}" "$@"; }

# As root, a compositor and its clients run as nobody: sway refuses root.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
fi

# await TEST PATH WHAT LOG: until `test TEST PATH` holds (a server's socket), at most 10 s.
await() {
  local tries=0
  until test "$1" "$2"; do
    sleep 0.1; tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "bench: $3 did not start" >&2; cat "$4" >&2; exit 1; }
  done
}

start_x() {
  local size=$1 n log
  shift
  for n in $(seq "$display_first" "$display_last"); do
    [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ] || continue
    log=$work/xvfb.$n.log
    pinned Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp -noreset "$@" >"$log" 2>&1 &
    x_pid=$!
    # Another server may take the number first: then this one ends, and the next number is tried.
    local tries=0
    while kill -0 "$x_pid" 2>/dev/null && [ ! -S "/tmp/.X11-unix/X$n" ] && [ $tries -lt 100 ]; do
      sleep 0.1; tries=$((tries + 1))
    done
    if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$x_pid" 2>/dev/null; then
      pids+=("$x_pid")
      x_display=:$n
      return
    fi
    kill "$x_pid" 2>/dev/null || true
    wait "$x_pid" 2>/dev/null || true
  done
  echo "bench: no free X display from $display_first to $display_last" >&2
  exit 1
}

start_sway() {
  sway_run=$work/sway.$RANDOM
  mkdir -p "$sway_run/runtime" && chmod 755 "$sway_run" && chmod 700 "$sway_run/runtime"
  [ ${#as_user[@]} -eq 0 ] || chown nobody "$sway_run" "$sway_run/runtime"
  printf '%s\nxwayland disable\n' "$1" >"$sway_run/config"
  chmod 644 "$sway_run/config"
  session=(env -i PATH=/usr/bin:/bin HOME="$sway_run" XDG_RUNTIME_DIR="$sway_run/runtime")
  pinned "${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$sway_run/config" >"$sway_run/sway.log" 2>&1 &
  sway_pid=$!
  pids+=("$sway_pid")
  await -S "$sway_run/runtime/wayland-1" sway "$sway_run/sway.log"
  wayland_display=wayland-1
}

# User plus system time of a process and all its threads, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
now() { date +%s.%N; }
ticks_per_second=$(getconf CLK_TCK)

# Ends a process the script started and forgets its pid.
stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local keep=()
  for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || keep+=("$pid"); done
  pids=("${keep[@]}")
}

# The median, least and largest of one column of a results file (column 0: the first two
# columns together).
column_of() { awk -v c="$2" '{ print c ? $c : $1 + $2 }' "$1" | sort -g; }
median_of() {
  column_of "$1" "$2" |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
least_of() { column_of "$1" "$2" | head -n1; }
most_of() { column_of "$1" "$2" | tail -n1; }
# "median (least-most)"
spread_of() { echo "$(median_of "$1" "$2") ($(least_of "$1" "$2")–$(most_of "$1" "$2"))"; }
