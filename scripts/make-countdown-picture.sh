#!/usr/bin/env bash
# Makes docs/countdown.webp, the README's picture of the countdown: two frames side by side as
# lumivane-render draws them at a simulated wall time (640x360, the saver's own settings) from
# ten seconds before New Year's midnight: three seconds to go, and the finale five seconds in.
# Needs the build (make build), xvfb-run, ImageMagick's convert and cwebp (Debian's webp
# package; scripts/install-deps.sh installs them).
#   scripts/make-countdown-picture.sh [SEED]
set -euo pipefail
cd "$(dirname "$0")/.."

seed=${1:-7}
render=build/release/tools/render/lumivane-render
start=2026-12-31T23:59:50
# At the saver's 30 ms tick frame F shows the start plus (F - 1) * 30 ms.
counting=251 # 23:59:57.50: "3"
finale=500   # 00:00:04.97

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT

xvfb-run -a "$render" --seed "$seed" --size 640x360 --wall-time "$start" --countdown \
  --frames "$finale" --every 1 --out "$frames" >/dev/null
name() { printf '%s/frame-%06d.png' "$frames" "$1"; }
convert "$(name "$counting")" "$(name "$finale")" +append "$frames/both.png"
cwebp -quiet -q 85 -m 6 "$frames/both.png" -o docs/countdown.webp
echo "docs/countdown.webp: frames $counting and $finale, $(du -h docs/countdown.webp | cut -f1)"
