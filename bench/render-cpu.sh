#!/usr/bin/env bash
# The CPU that the seeded off-screen renderer takes to draw the same frames, for one build or for
# two in the same turns: a steadier comparison of a change to the drawing than bench/saver-cpu.sh,
# whose shows are seeded from the clock and so differ from run to run. Each run draws the first
# SHOWN seconds of the show of SEED at one size (tools/render/lumivane-render, writing only its
# last frame) on an X server of its own, llvmpipe given one thread per 1920x1080
# pixels as the saver gives it, and takes the renderer's CPU time (user and system, all threads).
# The builds take turns, round after round; the table gives the least and the median of the
# rounds. On a shared machine the least is the steadier: other work only ever adds time.
#
#   bench/render-cpu.sh [--cores LIST] [--displays A-B] [BUILD_DIR [SECOND_BUILD_DIR]]
#                                                               (default build/release)
#   SIZES="1280x720 1920x1080 3840x2160" ROUNDS=5 SEED=7 SHOWN=10 bench/render-cpu.sh
#
# --cores and --displays: bench/cpu_runs.sh. Every process it starts it ends again, by its pid.
. "$(dirname "$0")/cpu_runs.sh"
bench_options "$@"
set -- "${args[@]}"

builds=("${1:-build/release}")
[ -z "${2:-}" ] || builds+=("$2")
sizes=${SIZES:-1280x720 1920x1080 3840x2160}
rounds=${ROUNDS:-5}
seed=${SEED:-7}
shown=${SHOWN:-10}

for build in "${builds[@]}"; do
  [ -x "$build/tools/render/lumivane-render" ] ||
    { echo "render-cpu: $build/tools/render/lumivane-render is missing; build first (make build)" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "render-cpu: Xvfb is missing (apt-get install xvfb)" >&2; exit 1; }
start_x 640x480

threads_for() {
  local pixels=$((${1%x*} * ${1#*x})) screen=$((1920 * 1080))
  echo "${LP_NUM_THREADS:-$(((pixels + screen - 1) / screen))}"
}

# measure BUILD SIZE: the renderer's CPU seconds for one run.
measure() {
  local TIMEFORMAT="%3U %3S"
  { time env DISPLAY="$x_display" LP_NUM_THREADS="$(threads_for "$2")" "${pin[@]}" \
      "$1/tools/render/lumivane-render" --seed "$seed" --size "$2" --seconds "$shown" --every 0 \
      --out "$work" >/dev/null 2>&1; } 2>&1 | awk 'NF == 2 { printf "%.2f\n", $1 + $2 }'
}

least() { sort -g "$1" | head -n1; }
median() { sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "CPU seconds of the renderer for the first $shown s of the show of seed $seed; least and median of $rounds rounds${cores:+; on CPUs $cores}." >&2
echo "| size | build | llvmpipe threads | least | median | least vs the first build |"
echo "|---|---|---|---|---|---|"
for size in $sizes; do
  for i in "${!builds[@]}"; do : >"$work/cpu.$i"; done
  for _ in $(seq "$rounds"); do
    for i in "${!builds[@]}"; do
      seconds=$(measure "${builds[$i]}" "$size")
      [ -n "$seconds" ] || { echo "render-cpu: the renderer of ${builds[$i]} failed at $size" >&2; exit 1; }
      echo "$seconds" >>"$work/cpu.$i"
    done
  done
  first=$(least "$work/cpu.0")
  for i in "${!builds[@]}"; do
    versus=$(awk -v a="$(least "$work/cpu.$i")" -v b="$first" 'BEGIN { printf "%.2fx", a / b }')
    printf '| %s | %s | %s | %s s | %s s | %s |\n' "$size" "${builds[$i]}" "$(threads_for "$size")" \
      "$(least "$work/cpu.$i")" "$(median "$work/cpu.$i")" "$versus"
  done
done
