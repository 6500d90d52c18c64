#!/usr/bin/env bash
# title-pixels.sh: writes assets/title.rgb, the pixels of assets/title.png as R, G, B bytes, top
# row first, which the build embeds. Run it by hand after lumivane-title and commit both files.
set -euo pipefail
cd "$(dirname "$0")/../../assets"
convert title.png -depth 8 rgb:title.rgb
