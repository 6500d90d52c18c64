#!/usr/bin/env bash
# The flag mode's full screen on Wayland beside the same show on X11, on a machine without a
# GPU (Mesa's llvmpipe): the saver (`lumivane --no-settings-file --seed 7`, the same sky every
# run) on a headless sway of its own
# (software rendering, one output) and on an Xvfb of its own, at one size, taking turns round
# after round so that both see the same load. After a warm-up it reads over a fixed window the
# CPU time of the saver and of the display server (/proc/PID/stat, all threads) and the frames
# the saver showed (the preload library libframes_shown.so counts its swaps); the table gives
# the medians and the ratios Wayland / X11. Run as root, sway and the saver on it run as
# `nobody` (sway refuses root).
#
#   bench/wayland-cpu.sh [BUILD_DIR]      (default build/release)
#   SIZE=1920x1080 ROUNDS=5 WARMUP=4 WINDOW=10 SEED=7 bench/wayland-cpu.sh
#   SEED= bench/wayland-cpu.sh          (a sky the clock seeds, each run its own)
#
# Every process it starts it ends again, by its pid.
set -euo pipefail

build=${1:-build/release}
size=${SIZE:-1920x1080}
rounds=${ROUNDS:-5}
warmup=${WARMUP:-4}
window=${WINDOW:-10}
seed=${SEED-7}
show=(--no-settings-file)
[ -z "$seed" ] || show+=(--seed "$seed")
ticks_per_second=$(getconf CLK_TCK)
for need in "$build/app/lumivane" "$build/bench/libframes_shown.so"; do
  [ -e "$need" ] || { echo "wayland-cpu: $need is missing; build first (make build)" >&2; exit 1; }
done
for tool in Xvfb sway; do
  command -v $tool >/dev/null || { echo "wayland-cpu: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

. "$(dirname "$0")/cpu_runs.sh"
chmod 755 "$work"
# The saver and the preload library, where the user running sway may read them.
cp "$build/app/lumivane" "$build/bench/libframes_shown.so" "$work/"
saver=$work/lumivane
shim=$work/libframes_shown.so

as_user=()
user=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  as_user=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups --)
  user=nobody
fi

# await TEST PATH WHAT LOG: until `test TEST PATH` holds (a server's socket or display file), at
# most 10 s.
await() {
  local tries=0
  until test "$1" "$2"; do
    sleep 0.1; tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "wayland-cpu: $3 did not start" >&2; cat "$4" >&2; exit 1; }
  done
}

# sample SERVER_PID COUNTER COMMAND...: the saver started by COMMAND, measured beside its
# server; prints "saver_cpu server_cpu fps" and ends both.
sample() {
  local server=$1 counter=$2
  shift 2
  "$@" 2>"$counter.err" &
  local pid=$!
  pids+=("$pid")
  sleep "$warmup"
  kill -0 "$pid" 2>/dev/null || { echo "wayland-cpu: the saver ended early" >&2; exit 1; }
  local t0 p0 s0 f0 t1 p1 s1 f1
  t0=$(now); p0=$(cpu_ticks "$pid"); s0=$(cpu_ticks "$server"); f0=$(awk '{ print $1 }' "$counter")
  sleep "$window"
  t1=$(now); p1=$(cpu_ticks "$pid"); s1=$(cpu_ticks "$server"); f1=$(awk '{ print $1 }' "$counter")
  awk -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v hz="$ticks_per_second" \
      -v p=$((p1 - p0)) -v s=$((s1 - s0)) -v f=$((f1 - f0)) \
      'BEGIN { printf "%.1f %.1f %.1f\n", 100 * p / hz / t, 100 * s / hz / t, f / t }'
  stop "$pid"
  stop "$server"
}

measure_x11() {
  local run=$work/x11.$RANDOM
  mkdir -p "$run/runtime" && chmod 700 "$run/runtime"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$run/display" 2>"$run/xvfb.log" &
  local xpid=$!
  pids+=("$xpid")
  await -s "$run/display" Xvfb "$run/xvfb.log"
  sample "$xpid" "$run/frames" env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    DISPLAY=":$(head -n1 "$run/display")" XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run" \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$run/frames" "$saver" "${show[@]}"
}

measure_wayland() {
  local run=$work/wayland.$RANDOM
  mkdir -p "$run/runtime" && chmod 755 "$run" && chmod 700 "$run/runtime"
  chown "$user" "$run" "$run/runtime"
  echo "output HEADLESS-1 mode $size" >"$run/config"
  chmod 644 "$run/config"
  local session=(env -i PATH=/usr/bin:/bin HOME="$run" XDG_RUNTIME_DIR="$run/runtime")
  "${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
    WLR_LIBINPUT_NO_DEVICES=1 sway -c "$run/config" >"$run/sway.log" 2>&1 &
  local spid=$!
  pids+=("$spid")
  await -S "$run/runtime/wayland-1" sway "$run/sway.log"
  sample "$spid" "$run/runtime/frames" "${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY=wayland-1 \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$run/runtime/frames" "$saver" "${show[@]}"
}

: >"$work/x11"; : >"$work/wayland"
for _ in $(seq "$rounds"); do
  measure_x11 >>"$work/x11"
  measure_wayland >>"$work/wayland"
done

echo "Medians of $rounds runs at $size; CPU in % of one core over ${window} s after ${warmup} s" \
     "of warm-up; CPU per frame in milliseconds of the saver's CPU time." >&2
echo "| session | saver CPU | server CPU | frames a second | saver CPU per frame |"
echo "|---|---|---|---|---|"
for who in x11 wayland; do
  cpu=$(median_of "$work/$who" 1)
  fps=$(median_of "$work/$who" 3)
  printf '| %s | %s %% | %s %% | %s | %s ms |\n' "$who" "$cpu" "$(median_of "$work/$who" 2)" "$fps" \
    "$(awk -v c="$cpu" -v f="$fps" 'BEGIN { printf "%.1f", 10 * c / f }')"
done
awk -v w="$(median_of "$work/wayland" 1)" -v x="$(median_of "$work/x11" 1)" \
    -v ws="$(median_of "$work/wayland" 0)" -v xs="$(median_of "$work/x11" 0)" \
    'BEGIN { printf "Wayland / X11: saver %.2fx, saver and server %.2fx\n", w / x, ws / xs }'
