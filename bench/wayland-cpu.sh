#!/usr/bin/env bash
# The flag mode's full screen on Wayland beside the same show on X11, on a machine without a
# GPU (Mesa's llvmpipe): the saver (`lumivane --no-settings-file --seed 7 --frame-exact`, the
# same frames every run) on a headless sway of its own (software rendering, one output) and on
# an Xvfb of its own, at each size, taking turns round after round so that both see the same
# load. After a warm-up it reads over a fixed window the CPU time of the saver and of the
# display server (/proc/PID/stat, all threads) and the frames the saver showed (the preload
# library libframes_shown.so counts its swaps); the table gives the medians with the least and
# the most, and the ratios Wayland / X11. As root, sway and the saver on it run as `nobody`
# (sway refuses root).
#
#   bench/wayland-cpu.sh [--cores LIST] [--displays A-B] [BUILD_DIR]   (default build/release)
#   SIZES="1920x1080 3840x2160" ROUNDS=5 WARMUP=4 WINDOW=10 SEED=7 bench/wayland-cpu.sh
#   SEED= bench/wayland-cpu.sh          (a sky the clock seeds, each run its own)
#   FRAME_EXACT= bench/wayland-cpu.sh   (seeded, but stepping by the wall clock: the frames of
#                                        two runs drift apart)
#
# --cores and --displays: bench/cpu_runs.sh. Every process it starts it ends again, by its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

build=${1:-build/release}
sizes=${SIZES:-${SIZE:-1920x1080}}
rounds=${ROUNDS:-5}
warmup=${WARMUP:-4}
window=${WINDOW:-10}
seed=${SEED-7}
show=(--no-settings-file)
[ -z "$seed" ] || show+=(--seed "$seed")
[ -z "${FRAME_EXACT-1}" ] || [ -z "$seed" ] || show+=(--frame-exact)
for need in "$build/app/lumivane" "$build/bench/libframes_shown.so"; do
  [ -e "$need" ] || { echo "wayland-cpu: $need is missing; build first (make build)" >&2; exit 1; }
done
for tool in Xvfb sway; do
  command -v $tool >/dev/null || { echo "wayland-cpu: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done

# The saver and the preload library, where the user running sway may read them.
cp "$build/app/lumivane" "$build/bench/libframes_shown.so" "$work/"
saver=$work/lumivane
shim=$work/libframes_shown.so

# sample SERVER_PID COUNTER COMMAND...: the saver started by COMMAND, measured beside its
# server; prints "saver_cpu server_cpu fps" and ends both.
sample() {
  local server=$1 counter=$2
  shift 2
  pinned "$@" 2>"$counter.err" &
  local pid=$!
  pids+=("$pid")
  sleep "$warmup"
  kill -0 "$pid" 2>/dev/null || { echo "wayland-cpu: the saver ended early" >&2; cat "$counter.err" >&2; exit 1; }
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
  start_x "$1"
  sample "$x_pid" "$run/frames" env -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM \
    DISPLAY="$x_display" XDG_RUNTIME_DIR="$run/runtime" XDG_CONFIG_HOME="$run" \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$run/frames" "$saver" "${show[@]}"
}

measure_wayland() {
  start_sway "output HEADLESS-1 mode $1"
  sample "$sway_pid" "$sway_run/runtime/frames" "${as_user[@]}" "${session[@]}" \
    WAYLAND_DISPLAY="$wayland_display" LD_PRELOAD="$shim" \
    FRAMES_SHOWN_FILE="$sway_run/runtime/frames" "$saver" "${show[@]}"
}

echo "Medians (least–most) of $rounds runs; CPU in % of one core over ${window} s after ${warmup} s" \
     "of warm-up; CPU per frame in milliseconds of the saver's CPU time${cores:+; on CPUs $cores}." >&2
echo "| size | session | saver CPU | server CPU | frames a second | saver CPU per frame | saver, Wayland / X11 | saver and server, Wayland / X11 |"
echo "|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  : >"$work/x11"; : >"$work/wayland"
  for _ in $(seq "$rounds"); do
    measure_x11 "$size" >>"$work/x11"
    measure_wayland "$size" >>"$work/wayland"
  done
  for who in x11 wayland; do
    cpu=$(median_of "$work/$who" 1)
    fps=$(median_of "$work/$who" 3)
    versus="—" versus_all="—"
    if [ $who = wayland ]; then
      versus=$(awk -v w="$cpu" -v x="$(median_of "$work/x11" 1)" 'BEGIN { printf "%.2fx", w / x }')
      versus_all=$(awk -v w="$(median_of "$work/wayland" 0)" -v x="$(median_of "$work/x11" 0)" \
        'BEGIN { printf "%.2fx", w / x }')
    fi
    printf '| %s | %s | %s %% | %s %% | %s | %s ms | %s | %s |\n' "$size" "$who" \
      "$(spread_of "$work/$who" 1)" "$(spread_of "$work/$who" 2)" "$fps" \
      "$(awk -v c="$cpu" -v f="$fps" 'BEGIN { printf "%.1f", (f > 0 ? 10 * c / f : 0) }')" \
      "$versus" "$versus_all"
  done
done
