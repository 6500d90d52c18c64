#!/usr/bin/env bash
# What the monitor modes cost on Wayland: runs the flag mode's full screen (--monitors MODE) on
# a headless sway of its own with two 1280 x 720 outputs side by side, software rendering on
# both sides, and measures over SECONDS (after a warm-up) the CPU of the saver and of sway from
# /proc/PID/stat, every run with the same seed. The MODES take turns, ROUNDS times, so that
# all meet the same load of a shared machine; the medians end it. As root, sway and the saver
# run as nobody (sway refuses root).
#
#   MODES="each mirror" scripts/wayland-monitors-cpu.sh [BUILD_DIR] [ROUNDS] [SECONDS]
#   (default MODES "each mirror span primary", build/release 5 10)
#
# Needs sway and setpriv; ends only the processes it started.
set -euo pipefail

build=${1:-build/release}
rounds=${2:-5}
seconds=${3:-10}
modes=${MODES:-each mirror span primary}
[ -x "$build/app/lumivane" ] || { echo "no $build/app/lumivane: build first" >&2; exit 1; }
tick=$(getconf CLK_TCK)
work=$(mktemp -d)
chmod 755 "$work"
mkdir -m 700 "$work/runtime"
cp "$build/app/lumivane" "$work/lumivane"
as=()
if [ "$(id -u)" = 0 ]; then
  chown nobody "$work/runtime"
  as=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
session=(env -i PATH=/usr/bin:/bin HOME="$work/runtime" XDG_RUNTIME_DIR="$work/runtime")
compositor=""
show=""
cleanup() {
  [ -n "$show" ] && kill "$show" 2>/dev/null || true
  [ -n "$compositor" ] && kill "$compositor" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

printf 'output HEADLESS-1 mode 1280x720\noutput HEADLESS-2 mode 1280x720\n' >"$work/sway.config"
chmod 644 "$work/sway.config"
"${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
  "${as[@]}" sway -c "$work/sway.config" >"$work/sway.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do compgen -G "$work/runtime/sway-ipc.*" >/dev/null && break; sleep 0.1; done
display=$(cd "$work/runtime" && ls wayland-* | grep -v lock | head -n1)
swaysock=$(compgen -G "$work/runtime/sway-ipc.*")
"${session[@]}" SWAYSOCK="$swaysock" "${as[@]}" swaymsg create_output >/dev/null

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# One run: prints "saver% sway%".
measure() {
  "${session[@]}" WAYLAND_DISPLAY="$display" "${as[@]}" "$work/lumivane" --monitors "$1" --seed 7 \
    >/dev/null 2>&1 &
  show=$!
  sleep 3
  local s0 c0 s1 c1
  s0=$(cpu_ticks "$show")
  c0=$(cpu_ticks "$compositor")
  sleep "$seconds"
  s1=$(cpu_ticks "$show")
  c1=$(cpu_ticks "$compositor")
  kill "$show"
  wait "$show" 2>/dev/null || true
  show=""
  awk -v s=$((s1 - s0)) -v c=$((c1 - c0)) -v t="$tick" -v d="$seconds" \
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
