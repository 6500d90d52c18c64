#!/usr/bin/env bash
# By hand, as root: the package as a new user gets it on a fresh Debian 12. mmdebstrap makes a
# minimal bookworm root (--variant=apt: apt and the essential packages) from this machine's
# Debian mirror; there `apt install ./lumivane_*.deb` pulls what the package needs; then the
# hack draws for a few seconds on the root window of an Xvfb of this script's own (its socket
# bound into the root), and a screenshot is taken. It downloads a few hundred megabytes, so it
# is no part of the tests.
#   scripts/try-fresh-debian.sh [DEB] [SCREENSHOT]
#     DEB         default build/release/lumivane_*.deb (make package)
#     SCREENSHOT  default fresh-debian.png in the current folder; apt's output goes beside it
#                 (fresh-debian-apt.log)
# KEEP_ROOT=1 keeps the root folder for a look afterwards.
set -euo pipefail

deb=${1:-$(ls build/release/lumivane_*.deb 2>/dev/null | head -n 1)}
shot=$(realpath -m -- "${2:-fresh-debian.png}")
apt_log=${shot%.png}-apt.log
mkdir -p -- "$(dirname -- "$shot")"
if [ "$(id -u)" -ne 0 ]; then
  echo "try-fresh-debian: run as root (mmdebstrap, chroot)" >&2
  exit 1
fi
if [ ! -f "$deb" ]; then
  echo "try-fresh-debian: no package ${deb:-build/release/lumivane_*.deb}; make package first" >&2
  exit 1
fi
for tool in mmdebstrap Xvfb import convert xwininfo; do
  command -v "$tool" >/dev/null || {
    echo "try-fresh-debian: needs $tool (apt-get install mmdebstrap xvfb imagemagick x11-utils)" >&2
    exit 1
  }
done

# The mirrors this machine's apt takes bookworm, its updates and its security fixes from, as
# apt itself reads its sources (one-line or deb822).
mirrors=()
for suite in bookworm bookworm-updates bookworm-security; do
  uri=$(apt-cache policy | awk -v s="$suite/main" '$3 == s { print $2; exit }')
  [ -n "$uri" ] && mirrors+=("deb $uri $suite main")
done
if [ ${#mirrors[@]} -eq 0 ]; then
  echo "try-fresh-debian: this machine's apt has no bookworm sources to take a mirror from" >&2
  exit 1
fi

work=$(mktemp -d /var/tmp/lumivane-fresh.XXXXXX)
root=$work/root
xvfb_pid=
mounted=()
cleanup() {
  [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount "${mounted[i]}" || true; done
  if [ "${KEEP_ROOT:-}" = 1 ]; then
    echo "try-fresh-debian: the root stays in $root"
  else
    rm -rf --one-file-system -- "$work"
  fi
}
trap cleanup EXIT

echo "== mmdebstrap: a minimal bookworm root from ${mirrors[*]}"
start=$SECONDS
mmdebstrap --quiet --variant=apt bookworm "$root" "${mirrors[@]}"
echo "== the root: $((SECONDS - start)) s, $(du -sh --one-file-system "$root" | cut -f1)"

mkdir -p -m 1777 /tmp/.X11-unix
for fs in proc sys dev dev/pts tmp/.X11-unix; do
  mkdir -p "$root/$fs"
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp -- "$deb" "$root/root/"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

echo "== apt install ./$(basename -- "$deb") in the root"
start=$SECONDS
in_root apt-get update -qq
in_root sh -c "cd /root && DEBIAN_FRONTEND=noninteractive apt install -y ./$(basename -- "$deb")" \
  >"$apt_log" 2>&1
echo "== apt install: $((SECONDS - start)) s; what it pulled (all of its output in $apt_log):"
sed -n '/^The following NEW packages will be installed/,/newly installed/p' "$apt_log"
grep -E '^(Need to get|After this operation)' "$apt_log"
in_root dpkg-query -W -f='${Package} ${Version} ${Status}\n' lumivane xscreensaver-gl

# An X server of our own, its display number chosen by itself; its socket is in the root
# through the bound /tmp/.X11-unix.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.2
done
display=:$(head -n 1 "$work/display")
mkdir -p -m 700 "$root/root/runtime"
echo "== the hack on the root window of $display, from inside the root"
start=$SECONDS
in_root env DISPLAY="$display" XDG_RUNTIME_DIR=/root/runtime lumivane --root >"$work/hack.log" 2>&1 &
hack_pid=$!
sleep 8
import -display "$display" -window root "$shot"
kill -TERM "$hack_pid"
wait "$hack_pid" || true
echo "== the hack ran $((SECONDS - start)) s; what it said:"
cat "$work/hack.log"
lit=$(convert "$shot" -colorspace Gray -threshold 8% -format '%[fx:mean*100]' info:)
echo "== screenshot $shot: ${lit}% of its pixels lit"
awk -v lit="$lit" 'BEGIN { exit !(lit > 0.5) }' || {
  echo "try-fresh-debian: the screenshot is dark: the hack drew nothing" >&2
  exit 1
}
