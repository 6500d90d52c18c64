#!/usr/bin/env bash
# What a second monitor costs: runs the saver ("/S") on an X server of its own, a 2560 x 720
# Xvfb whose screen is one 1280 x 720 RandR monitor or two side by side, and measures over
# SECONDS (after a warm-up) the CPU of the saver process and of the X server, from
# /proc/PID/stat, and how often the saver's wait slept. Runs alternate one monitor, two
# monitors, ROUNDS times, so both meet the same load of a shared machine; the medians end it.
#
# With MODES (MODES="each mirror"), the runs are two monitors in each of those monitor modes
# instead (the flag mode's full screen, --monitors MODE --seed 7 --frame-exact: the same frames
# in every run),
# taking turns the same way.
#
# A frame that leaves time over sleeps more than once in some ticks, so more than 1000 / frameMs
# sleeps a second (33 at the default 30 ms) mean every frame fitted in its tick; a saver behind
# the tick sleeps exactly once a frame, fewer than 33 times a second.
#
#   bench/monitors-cpu.sh [--cores LIST] [--displays A-B] [BUILD_DIR] [ROUNDS] [SECONDS]
#                                                         (default build/release 5 10)
#
# Needs Xvfb, xrandr and strace. --cores and --displays: bench/cpu_runs.sh. Every process it
# starts it ends again, by its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

build=${1:-build/release}
rounds=${2:-5}
seconds=${3:-10}
saver="$build/app/lumivane"
[ -x "$saver" ] || { echo "no $saver: build first" >&2; exit 1; }

# One run: prints "saver% xserver% sleeps/s". MODE: a monitor mode, or empty for "/S".
measure() {
  local monitors=$1 mode=${2:-}
  local args=(/S)
  [ -n "$mode" ] && args=(--monitors "$mode" --seed 7 --frame-exact)
  start_x 2560x720
  local server=$x_pid display=$x_display
  if [ "$monitors" = 2 ]; then
    DISPLAY=$display xrandr --setmonitor R 1280/300x720/200+1280+0 none >/dev/null
  fi
  DISPLAY=$display xrandr --setmonitor L 1280/300x720/200+0+0 screen >/dev/null
  mkdir -p "$work/config" "$work/runtime" && chmod 700 "$work/runtime"
  DISPLAY=$display QT_QPA_PLATFORM=xcb XDG_CONFIG_HOME="$work/config" \
    XDG_RUNTIME_DIR="$work/runtime" pinned "$saver" "${args[@]}" >/dev/null 2>&1 &
  local show=$!
  pids+=("$show")
  sleep 3
  local s0 x0 s1 x1
  s0=$(cpu_ticks "$show")
  x0=$(cpu_ticks "$server")
  strace -c -e trace=clock_nanosleep,nanosleep -o "$work/sleeps" -p "$show" 2>/dev/null &
  local tracer=$!
  pids+=("$tracer")
  sleep "$seconds"
  s1=$(cpu_ticks "$show")
  x1=$(cpu_ticks "$server")
  kill -INT "$tracer"
  wait "$tracer" 2>/dev/null || true
  stop "$tracer"
  stop "$show"
  stop "$server"
  local sleeps
  sleeps=$(awk '$NF ~ /nanosleep/ {n += $4} END {print n + 0}' "$work/sleeps")
  awk -v s=$((s1 - s0)) -v x=$((x1 - x0)) -v t="$ticks_per_second" -v d="$seconds" -v n="$sleeps" \
    'BEGIN {printf "%.1f %.1f %.1f\n", 100 * s / t / d, 100 * x / t / d, n / d}'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

# The cases taking turns: "monitors" or "2:mode".
cases=(1 2)
if [ -n "${MODES:-}" ]; then
  cases=()
  for mode in $MODES; do cases+=("2:$mode"); done
fi
for c in "${cases[@]}"; do : >"$work/case-${c/:/-}"; done
for round in $(seq "$rounds"); do
  for c in "${cases[@]}"; do
    mode=""
    [ "${c#*:}" != "$c" ] && mode=${c#*:}
    result=$(measure "${c%%:*}" "$mode")
    echo "round $round, $c: saver ${result%% *} %, X server $(echo "$result" | cut -d' ' -f2) %, sleeps/s ${result##* }"
    echo "$result" >>"$work/case-${c/:/-}"
  done
done
for c in "${cases[@]}"; do
  f="$work/case-${c/:/-}"
  printf 'median of %s, %s: saver %s %%, X server %s %%, sleeps/s %s\n' "$rounds" "$c" \
    "$(cut -d' ' -f1 "$f" | median)" "$(cut -d' ' -f2 "$f" | median)" "$(cut -d' ' -f3 "$f" | median)"
done
