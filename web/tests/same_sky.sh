#!/usr/bin/env bash
# The simulation built for the web runs the same sky as the Linux build: for each seed and each
# line of settings, lumivane-sim under node prints the same bytes and ends with the same status
# as the native lumivane-sim.
# Usage: same_sky.sh NATIVE_SIM WEB_SIM_JS
set -uo pipefail
native=$1
web=$2
if [ ! -x "$native" ]; then
  echo "no native lumivane-sim at $native: build the release preset first (make build)" >&2
  exit 1
fi

settings=(
  "--step 1"
  "--step 3 --O1 100 --C1 3"
  "--step 5 --O2 10.5 --O3 16 --C2 0"
  "--step 1:5 --O4 20 --C1 0 --C3 0 --palette gold"
  "--step 2 --O1 5 --O3 1 --C1 2"
)
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
cases=0
for seed in 1 7 42 65535; do
  for line in "${settings[@]}"; do
    # shellcheck disable=SC2086 # each line is several arguments
    "$native" --seed "$seed" --frames 2000 $line >"$out/native" 2>&1
    native_status=$?
    # shellcheck disable=SC2086
    /usr/bin/node --no-experimental-fetch "$web" --seed "$seed" --frames 2000 $line >"$out/web" 2>&1
    web_status=$?
    cases=$((cases + 1))
    if [ "$native_status" -ne "$web_status" ] || ! cmp -s "$out/native" "$out/web"; then
      echo "seed $seed, $line: the web build differs (status $web_status, native $native_status)"
      diff "$out/native" "$out/web" | head -n 5
      failed=$((failed + 1))
    fi
  done
done
echo "$((cases - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
