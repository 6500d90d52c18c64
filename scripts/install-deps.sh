#!/usr/bin/env bash
# Installs the Debian packages the build, the saver and the tests need, and only those
# that are missing, so that a machine that has them already is left alone. While another apt
# or dpkg holds apt's locks it waits, up to LUMIVANE_APT_LOCK_TIMEOUT seconds (300).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev libqt6opengl6-dev libgl-dev libgl1-mesa-dri
  # the mirror monitor mode's scaled copies on X11 (the RENDER extension)
  libxcb-render0-dev
  # the options dialog's translations: lrelease, and the CMake functions that call it
  qt6-l10n-tools qt6-tools-dev
  xvfb xauth xdotool imagemagick x11-xserver-utils
  fonts-ipafont-gothic
  # Wayland: the client and EGL libraries, Mesa's EGL, the protocols wayland-scanner reads, Qt's
  # Wayland plugin ("/S" there)
  libwayland-dev libegl-dev libegl-mesa0 wayland-protocols qt6-wayland
  # the Wayland host's text: FreeType and fontconfig
  libfreetype-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # the style check (scripts/tidy.sh): clang-tidy and its run-clang-tidy
  clang-tidy
  # the hosts' tests: the real daemon with its GL visual helper, the installed entries and man
  # page, the package's checks; the preview's WebP
  xscreensaver xscreensaver-gl desktop-file-utils man-db lintian webp
  # the Wayland tests: headless compositors (with layer shell, and without) and screenshots
  sway weston grim
  # the countdown's test: the saver under a wall clock set to New Year's Eve
  faketime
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

lock_timeout=${LUMIVANE_APT_LOCK_TIMEOUT:-300}
# apt's words for a lock held elsewhere: at once, and after its own wait for dpkg's.
lock_refused='^E: (Could not get lock|Unable to acquire the dpkg frontend lock)'

# apt-get, waiting for apt's locks instead of failing at once. apt-get waits for dpkg's locks
# itself (DPkg::Lock::Timeout) but not for the package lists' (apt-get update), so a refused
# lock is also tried again until the time is up. The first try does not wait, to say so once.
apt_get() {
  local deadline=$((SECONDS + lock_timeout)) wait=0 err status
  err=$(mktemp)
  while true; do
    status=0
    apt-get -o DPkg::Lock::Timeout="$wait" "$@" 2>"$err" || status=$?
    [ "$status" -ne 0 ] && grep -Eq "$lock_refused" "$err" || break
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "install-deps: apt's lock is still held after ${lock_timeout} s; giving up" >&2
      break
    fi
    [ "$wait" -ne 0 ] || echo "install-deps: another apt or dpkg runs (lock" \
      "$(sed -n 's/^E: Could not get lock //p' "$err" | head -n 1));" \
      "waiting up to ${lock_timeout} s for it (LUMIVANE_APT_LOCK_TIMEOUT)" >&2
    sleep 1
    wait=$((deadline > SECONDS ? deadline - SECONDS : 1))
  done
  cat "$err" >&2
  rm -f "$err"
  return "$status"
}

export DEBIAN_FRONTEND=noninteractive
apt_get update -qq
apt_get install -y -qq --no-install-recommends "${missing[@]}"
