#!/usr/bin/env bash
# Makes docs/preview.webp, the animated preview at the top of the README: four seconds of the
# show as lumivane-render draws it (640x480, the saver's own settings), from 40 s on, when the
# overlay of the first half minute has gone. Needs the build (make build), xvfb-run and
# img2webp (Debian's webp package; scripts/install-deps.sh installs it).
#   scripts/make-preview.sh [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

seed=${1:-7}
render=build/release/tools/render/lumivane-render
tick_ms=30   # the saver's own O4
every=2      # every second frame: 60 ms a frame, under 2 MB for four seconds
from_s=40
to_s=44

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

xvfb-run -a "$render" --seed "$seed" --size 640x480 --seconds "$to_s" --every "$every" \
  --out "$frames" >/dev/null
first=$(( from_s * 1000 / tick_ms ))
shown=()
for f in "$frames"/frame-*.png; do
  n=$(basename "$f" .png)
  n=$((10#${n#frame-}))
  [ "$n" -ge "$first" ] && shown+=("$f")
done

img2webp -loop 0 -lossy -q 85 -m 6 -d $(( tick_ms * every )) "${shown[@]}" -o docs/preview.webp
echo "docs/preview.webp: ${#shown[@]} frames, $(du -h docs/preview.webp | cut -f1)"
