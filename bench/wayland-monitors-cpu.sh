#!/usr/bin/env bash
# What the monitor modes cost on Wayland: runs the flag mode's full screen (--monitors MODE) on
# a headless sway of its own with two 1280 x 720 outputs side by side, software rendering on
# both sides, and measures over SECONDS (after a warm-up) the CPU of the saver and of sway from
# /proc/PID/stat, every run with the same seed, one tick a frame. The MODES take turns, ROUNDS
# times, so that all meet the same load of a shared machine; the medians end it. As root, sway and the saver
# run as nobody (sway refuses root).
#
#   MODES="each mirror" bench/wayland-monitors-cpu.sh [--cores LIST] [BUILD_DIR] [ROUNDS] [SECONDS]
#   (default MODES "each mirror span primary", build/release 5 10)
#
# Needs sway and setpriv. --cores: bench/cpu_runs.sh. Every process it starts it ends again, by
# its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

build=${1:-build/release}
rounds=${2:-5}
seconds=${3:-10}
modes=${MODES:-each mirror span primary}
[ -x "$build/app/lumivane" ] || { echo "no $build/app/lumivane: build first" >&2; exit 1; }
cp "$build/app/lumivane" "$work/lumivane"

start_sway "$(printf 'output HEADLESS-1 mode 1280x720\noutput HEADLESS-2 mode 1280x720')"
compositor=$sway_pid
for _ in $(seq 100); do compgen -G "$sway_run/runtime/sway-ipc.*" >/dev/null && break; sleep 0.1; done
swaysock=$(compgen -G "$sway_run/runtime/sway-ipc.*")
"${as_user[@]}" "${session[@]}" SWAYSOCK="$swaysock" swaymsg create_output >/dev/null

# One run: prints "saver% sway%".
measure() {
  pinned "${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY="$wayland_display" "$work/lumivane" \
    --monitors "$1" --seed 7 --frame-exact >/dev/null 2>&1 &
  local show=$!
  pids+=("$show")
  sleep 3
  local s0 c0 s1 c1
  s0=$(cpu_ticks "$show")
  c0=$(cpu_ticks "$compositor")
  sleep "$seconds"
  s1=$(cpu_ticks "$show")
  c1=$(cpu_ticks "$compositor")
  stop "$show"
  awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$ticks_per_second" -v d="$seconds" \
    'BEGIN {printf "%.1f %.1f\n", 100 * s / t / d, 100 * c / t / d}'
}

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

for mode in $modes; do : >"$work/case-$mode"; done
for round in $(seq "$rounds"); do
  for mode in $modes; do
    result=$(measure "$mode")
    echo "round $round, $mode: saver ${result% *} %, sway ${result#* } %"
    echo "$result" >>"$work/case-$mode"
  done
done
for mode in $modes; do
  printf 'median of %s, %s: saver %s %%, sway %s %%\n' "$rounds" "$mode" \
    "$(cut -d' ' -f1 "$work/case-$mode" | median)" "$(cut -d' ' -f2 "$work/case-$mode" | median)"
done
