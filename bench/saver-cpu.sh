#!/usr/bin/env bash
# The saver's cost on a machine without a GPU, side by side with fireworkx (xscreensaver's
# fireworks, pure Xlib) when it is installed: each program runs full screen on an X server of
# its own (Xvfb, Mesa's llvmpipe for OpenGL) at each size, and after a warm-up the script reads
# over a fixed window the CPU time of the program and of the X server (/proc/PID/stat, all
# threads), the frames the program showed (counted by the preload library libframes_shown.so)
# and the program's peak resident memory (VmHWM). The two programs take turns, round after
# round, so that both see the same load on a shared machine; the table gives the median of the
# rounds and the ratios ours / theirs (per second, and per shown frame).
#
#   bench/saver-cpu.sh [BUILD_DIR]      (default build/release)
#   SIZES="1280x720 1920x1080 3840x2160" ROUNDS=3 WARMUP=4 WINDOW=10 bench/saver-cpu.sh
#   SAVER_B=/other/build/app/lumivane bench/saver-cpu.sh    (a second saver in the same turns)
#   SEED=7 bench/saver-cpu.sh           (the sky's seed, 7 unless set; SEED= runs "/S", whose
#                                        sky the clock seeds, as a build without --seed needs)
#
# The saver runs full screen with its defaults and the same sky every run (--seed), so that the
# figures of two runs or two builds compare one sky with the same sky.
#
# Every process it starts it ends again, by its pid.
set -euo pipefail

build=${1:-build/release}
saver=$build/app/lumivane
saver_b=${SAVER_B:-}
shim=$build/bench/libframes_shown.so
fireworkx=${FIREWORKX:-/usr/libexec/xscreensaver/fireworkx}
sizes=${SIZES:-1280x720 1920x1080 3840x2160}
rounds=${ROUNDS:-3}
warmup=${WARMUP:-4}
window=${WINDOW:-10}
seed=${SEED-7}
ticks_per_second=$(getconf CLK_TCK)

for need in "$saver" "$shim" $saver_b; do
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
       "measuring the saver alone" >&2
fi

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT

# User plus system time of a process and all its threads, in clock ticks.
cpu_ticks() { sed 's/.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
peak_kib() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }
now() { date +%s.%N; }

stop() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
  local keep=()
  for pid in "${pids[@]}"; do [ "$pid" = "$1" ] || keep+=("$pid"); done
  pids=("${keep[@]}")
}

# measure WHO SIZE: one run on a fresh X server; prints "cpu x_cpu fps peak_mib". OpenGL shows
# a frame with each swap (column 1 of the count), fireworkx with each image it puts (column 2).
measure() {
  local who=$1 size=$2 run=$work/run.$1.$RANDOM
  mkdir -p "$run/config" "$run/runtime"
  chmod 700 "$run/runtime"
  # The server picks a free display itself and writes its number to the descriptor.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$run/display" \
    2>"$run/xvfb.log" &
  local xpid=$!
  pids+=("$xpid")
  local tries=0
  until [ -s "$run/display" ]; do
    sleep 0.1
    tries=$((tries + 1))
    [ $tries -lt 100 ] || { echo "saver-cpu: Xvfb did not start" >&2; exit 1; }
  done
  local display=:$(head -n1 "$run/display")
  local counter=$run/frames
  # The saver with its defaults (a settings folder of its own) and a lock of its own.
  local show=(/S)
  [ -z "$seed" ] || show=(--seed "$seed")
  local command=("$saver" "${show[@]}") column=1
  case $who in
    lumivane-b) command=("$saver_b" "${show[@]}") ;;
    fireworkx) command=("$fireworkx" -root) column=2 ;;
  esac
  env DISPLAY="$display" XDG_CONFIG_HOME="$run/config" XDG_RUNTIME_DIR="$run/runtime" \
    LD_PRELOAD="$shim" FRAMES_SHOWN_FILE="$counter" "${command[@]}" 2>"$run/err" &
  local pid=$!
  pids+=("$pid")
  sleep "$warmup"
  kill -0 "$pid" 2>/dev/null || { echo "saver-cpu: $who ended early:" >&2; cat "$run/err" >&2; exit 1; }
  local t0 p0 x0 f0 t1 p1 x1 f1
  t0=$(now); p0=$(cpu_ticks "$pid"); x0=$(cpu_ticks "$xpid")
  f0=$(awk -v c=$column '{ print $c }' "$counter")
  sleep "$window"
  t1=$(now); p1=$(cpu_ticks "$pid"); x1=$(cpu_ticks "$xpid")
  f1=$(awk -v c=$column '{ print $c }' "$counter")
  local peak
  peak=$(peak_kib "$pid")
  stop "$pid"
  stop "$xpid"
  awk -v t="$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')" -v hz="$ticks_per_second" \
      -v p=$((p1 - p0)) -v x=$((x1 - x0)) -v f=$((f1 - f0)) -v m="$peak" \
      'BEGIN { printf "%.1f %.1f %.1f %.0f\n", 100 * p / hz / t, 100 * x / hz / t, f / t, m / 1024 }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# The median of one column of a results file (column 0: program and X server together).
median_of() {
  awk -v c="$2" '{ print c ? $c : $1 + $2 }' "$1" | sort -g |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "Medians of $rounds runs; CPU in % of one core over ${window} s after ${warmup} s of warm-up;" \
     "CPU per frame in milliseconds of CPU time." >&2
echo "| size | program | CPU: program + X server | frames a second | CPU per frame | peak RSS | CPU vs fireworkx | per frame vs fireworkx |"
echo "|---|---|---|---|---|---|---|---|"
for size in $sizes; do
  for who in "${programs[@]}"; do : >"$work/$who"; done
  for _ in $(seq "$rounds"); do
    for who in "${programs[@]}"; do measure "$who" "$size" >>"$work/$who"; done
  done
  theirs_all= theirs_frame=
  if [ -s "$work/fireworkx" ]; then
    theirs_all=$(median_of "$work/fireworkx" 0)
    theirs_frame=$(awk -v c="$theirs_all" -v f="$(median_of "$work/fireworkx" 3)" \
      'BEGIN { print 10 * c / f }')
  fi
  for who in "${programs[@]}"; do
    all=$(median_of "$work/$who" 0)
    fps=$(median_of "$work/$who" 3)
    per_frame=$(awk -v c="$all" -v f="$fps" 'BEGIN { printf "%.1f", 10 * c / f }')
    versus="—" versus_frame="—"
    if [ -n "$theirs_all" ] && [ "$who" != fireworkx ]; then
      versus=$(awk -v o="$all" -v t="$theirs_all" 'BEGIN { printf "%.2fx", o / t }')
      versus_frame=$(awk -v o="$per_frame" -v t="$theirs_frame" 'BEGIN { printf "%.2fx", o / t }')
    fi
    printf '| %s | %s | %s %% (%s + %s) | %s | %s ms | %s MiB | %s | %s |\n' "$size" "$who" "$all" \
      "$(median_of "$work/$who" 1)" "$(median_of "$work/$who" 2)" "$fps" "$per_frame" \
      "$(median_of "$work/$who" 4)" "$versus" "$versus_frame"
  done
done
