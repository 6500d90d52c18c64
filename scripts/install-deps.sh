#!/usr/bin/env bash
# Installs the Debian packages the build, the saver and the tests need, and only those
# that are missing, so that a machine that has them already is left alone.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri
  # the options dialog's translations: lrelease, and the CMake functions that call it
  qt6-l10n-tools qt6-tools-dev
  xvfb xauth xdotool imagemagick x11-xserver-utils
  fonts-ipafont-gothic
  libgtest-dev libgmock-dev libbenchmark-dev
  # the hosts' tests: the real daemon, the installed entries and man page; the preview's WebP
  xscreensaver desktop-file-utils man-db webp
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:" >&2
  echo "  apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
