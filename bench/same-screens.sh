#!/usr/bin/env bash
# Whether two runs of the saver show the same screen at the same frame: each run full screen on
# an X server of its own, stopped at its Nth shown frame (the preload library libframes_shown.so,
# FRAMES_SHOWN_STOP_AT), its screen read whole (ImageMagick's import) and the two compared byte
# for byte. With --seed and --frame-exact they must be the same; with --seed alone the wall
# clock's steps may set them apart. Prints "same" or "different" and the screens' digests;
# exit status 0 when they are the same, 1 when not.
#
#   bench/same-screens.sh [--cores LIST] [--displays A-B] [BUILD_DIR]   (default build/release)
#   SIZE=1920x1080 FRAME=300 FLAGS="--seed 7 --frame-exact" bench/same-screens.sh
#   SAVER_B=/other/build/app/lumivane bench/same-screens.sh    (the second run another build's)
#
# --cores and --displays: bench/cpu_runs.sh. Every process it starts it ends again, by its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

build=${1:-build/release}
size=${SIZE:-1280x720}
frame=${FRAME:-300}
read -ra flags <<<"${FLAGS:---seed 7 --frame-exact}"
saver=$build/app/lumivane
saver_b=${SAVER_B:-$saver}
shim=$build/bench/libframes_shown.so
for need in "$saver" "$saver_b" "$shim"; do
  [ -e "$need" ] || { echo "same-screens: $need is missing; build first (make build)" >&2; exit 1; }
done
command -v import >/dev/null || { echo "same-screens: import is missing (apt-get install imagemagick)" >&2; exit 1; }
shim=$(realpath "$shim")

# screen SAVER: one run's screen at the frame, as a digest of its pixels.
screen() {
  local run=$work/run.$RANDOM
  mkdir -p "$run/config" "$run/runtime" && chmod 700 "$run/runtime"
  start_x "$size"
  local xpid=$x_pid
  pinned env DISPLAY="$x_display" XDG_CONFIG_HOME="$run/config" XDG_RUNTIME_DIR="$run/runtime" \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$run/frames" FRAMES_SHOWN_STOP_AT="$frame" \
    "$1" "${flags[@]}" 2>"$run/err" &
  local pid=$! tries=0
  pids+=("$pid")
  # Stopped: state T in /proc, at most a minute.
  until [ "$(awk '{ print $3 }' "/proc/$pid/stat" 2>/dev/null)" = T ]; do
    kill -0 "$pid" 2>/dev/null || { echo "same-screens: the saver ended early:" >&2; cat "$run/err" >&2; exit 1; }
    sleep 0.1; tries=$((tries + 1))
    [ $tries -lt 600 ] || { echo "same-screens: frame $frame did not come within a minute" >&2; exit 1; }
  done
  DISPLAY=$x_display import -window root -depth 8 rgb:- | md5sum | cut -d' ' -f1
  kill -CONT "$pid"
  stop "$pid"
  stop "$xpid"
}

first=$(screen "$saver")
second=$(screen "$saver_b")
verdict=different
[ "$first" != "$second" ] || verdict=same
echo "$verdict: frame $frame at $size with ${flags[*]}: $first $second"
[ "$verdict" = same ]
