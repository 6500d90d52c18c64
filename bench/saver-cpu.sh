#!/usr/bin/env bash
# The saver's cost on a machine without a GPU, side by side with fireworkx (xscreensaver's
# fireworks, pure Xlib; Debian: xscreensaver-data-extra) when it is installed and with the floor
# (bench/glx_floor: a full-screen GLX window only cleared and swapped every 30 ms): each program
# runs full screen on an X server of its own (Xvfb, Mesa's llvmpipe for OpenGL) at each size, and
# after a warm-up the script reads over a fixed window the CPU time of the program and of the X
# server (/proc/PID/stat, all threads), the frames the program showed (counted by the preload
# library libframes_shown.so) and the program's peak resident memory (VmHWM). The programs take
# turns, round after round, so that all see the same load on a shared machine; the table gives
# the median of the rounds with the least and the most, and the ratios to fireworkx and to the
# floor.
#
#   bench/saver-cpu.sh [--cores LIST] [--displays A-B] [BUILD_DIR]   (default build/release)
#   SIZES="1280x720 1920x1080 3840x2160" ROUNDS=3 WARMUP=4 WINDOW=10 bench/saver-cpu.sh
#   SAVER_B=/other/build/app/lumivane bench/saver-cpu.sh    (a second saver in the same turns)
#   SEED=7 bench/saver-cpu.sh           (the sky's seed, 7 unless set; SEED= runs "/S", whose
#                                        sky the clock seeds)
#
# The saver runs full screen with its defaults, the same sky every run and one tick a frame
# (--seed 7 --frame-exact, where the build knows the flag), so that two runs or two builds
# draw the same frames. --cores and --displays: bench/cpu_runs.sh.
#
# Every process it starts it ends again, by its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

build=${1:-build/release}
saver=$build/app/lumivane
saver_b=${SAVER_B:-}
shim=$build/bench/libframes_shown.so
floor=$build/bench/glx_floor
fireworkx=${FIREWORKX:-/usr/libexec/xscreensaver/fireworkx}
sizes=${SIZES:-1280x720 1920x1080 3840x2160}
rounds=${ROUNDS:-3}
warmup=${WARMUP:-4}
window=${WINDOW:-10}
seed=${SEED-7}

for need in "$saver" "$shim" "$floor" $saver_b; do
  [ -e "$need" ] || { echo "saver-cpu: $need is missing; build first (make build)" >&2; exit 1; }
done
shim=$(realpath "$shim")  # the programs run from other folders
command -v Xvfb >/dev/null || { echo "saver-cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
programs=(lumivane)
[ -z "$saver_b" ] || programs+=(lumivane-b)
if [ -x "$fireworkx" ]; then
  programs+=(fireworkx)
else
  echo "saver-cpu: $fireworkx is not installed (Debian: xscreensaver-data-extra);" \
       "measuring without it" >&2
fi
programs+=(floor)

# The show's flags for a saver: seeded and frame-exact where it knows the flags.
show_of() {
  if [ -z "$seed" ]; then echo /S; return; fi
  echo --seed "$seed"
  if "$1" --help 2>/dev/null | grep -q -- --frame-exact; then echo --frame-exact; fi
}
read -ra show_a <<<"$(show_of "$saver" | tr '\n' ' ')"
[ -z "$saver_b" ] || read -ra show_b <<<"$(show_of "$saver_b" | tr '\n' ' ')"

peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# measure WHO SIZE: one run on a fresh X server; prints "cpu x_cpu fps peak_mib kib_per_frame".
# OpenGL shows a frame with each swap or batch of copies (column 1 of the count), fireworkx with
# each image it puts (column 2); column 3 counts the bytes of the images put on the X server.
measure() {
  local who=$1 size=$2 run=$work/run.$1.$RANDOM
  mkdir -p "$run/config" "$run/runtime"
  chmod 700 "$run/runtime"
  start_x "$size"
  local xpid=$x_pid counter=$run/frames
  local command=("$saver" "${show_a[@]}") column=1
  case $who in
    lumivane-b) command=("$saver_b" "${show_b[@]}") ;;
    fireworkx) command=("$fireworkx" -root) column=2 ;;
    floor) command=("$floor") ;;
  esac
  # The saver with its defaults (a settings folder of its own) and a lock of its own.
  pinned env DISPLAY="$x_display" XDG_CONFIG_HOME="$run/config" XDG_RUNTIME_DIR="$run/runtime" \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$counter" "${command[@]}" 2>"$run/err" &
  local pid=$!
  pids+=("$pid")
  sleep "$warmup"
  kill -0 "$pid" 2>/dev/null || { echo "saver-cpu: $who ended early:" >&2; cat "$run/err" >&2; exit 1; }
  local t0 p0 x0 f0 b0 t1 p1 x1 f1 b1
  t0=$(now); p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xpid")
  read -r f0 b0 < <(awk -v c=$column '{ print $c, $3 }' "$counter")
  sleep "$window"
  t1=$(now); p1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xpid")
  read -r f1 b1 < <(awk -v c=$column '{ print $c, $3 }' "$counter")
  local peak
  peak=$(peak_kib "$pid")
  stop "$pid"
  stop "$xpid"
  awk -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v hz="$ticks_per_second" \
      -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v f=$((f1 - f0)) -v m="$peak" -v b=$((b1 - b0)) \
      'BEGIN { printf "%.1f %.1f %.1f %.0f %.0f\n", 100 * p / hz / t, 100 * x / hz / t, f / t,
               m / 1024, (f > 0 ? b / f / 1024 : 0) }'
}

ratio() { awk -v o="$1" -v t="$2" 'BEGIN { if (t > 0) printf "%.2fx", o / t; else print "—" }'; }

echo "Medians (least–most) of $rounds runs; CPU in % of one core over ${window} s after ${warmup} s" \
     "of warm-up; CPU per frame in milliseconds of CPU time${cores:+; on CPUs $cores}." >&2
echo "| size | program | CPU: program + X server | frames a second | CPU per frame | sent per frame | peak RSS | CPU vs fireworkx | CPU vs floor |"
echo "|---|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  for who in "${programs[@]}"; do : >"$work/$who"; done
  for _ in $(seq "$rounds"); do
    for who in "${programs[@]}"; do measure "$who" "$size" >>"$work/$who"; done
  done
  theirs= floor_all=$(median_of "$work/floor" 0)
  [ ! -s "$work/fireworkx" ] || theirs=$(median_of "$work/fireworkx" 0)
  for who in "${programs[@]}"; do
    all=$(median_of "$work/$who" 0)
    fps=$(median_of "$work/$who" 3)
    per_frame=$(awk -v c="$all" -v f="$fps" 'BEGIN { printf "%.1f", (f > 0 ? 10 * c / f : 0) }')
    versus="—"
    [ -z "$theirs" ] || [ "$who" = fireworkx ] || versus=$(ratio "$all" "$theirs")
    printf '| %s | %s | %s %% (%s + %s) | %s | %s ms | %s KiB | %s MiB | %s | %s |\n' "$size" \
      "$who" "$(spread_of "$work/$who" 0)" "$(median_of "$work/$who" 1)" \
      "$(median_of "$work/$who" 2)" "$fps" "$per_frame" "$(median_of "$work/$who" 5)" \
      "$(median_of "$work/$who" 4)" "$versus" "$(ratio "$all" "$floor_all")"
  done
done
