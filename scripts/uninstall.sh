#!/usr/bin/env bash
# Removes what the last `cmake --install` of the build put down, as its manifest lists it
# (the files and the hack's link, without DESTDIR), under DESTDIR when that is set, and says
# what it removed. A file that a Debian package owns is left to apt. The folders the files
# leave empty go when they are ours: our own (share/doc/lumivane), and under a DESTDIR, a
# staging folder, every one; the system's shared folders (bin, share/man/man6) stay.
#   scripts/uninstall.sh [MANIFEST]     (default build/release/install_manifest.txt)
set -euo pipefail

manifest=${1:-build/release/install_manifest.txt}
destdir=${DESTDIR:-}
if [ ! -f "$manifest" ]; then
  echo "uninstall: no $manifest: nothing was installed from this build (cmake --install)" >&2
  exit 1
fi

# A folder of ours: named after the program, or inside the DESTDIR (not the DESTDIR itself).
ours() {
  [ "$(basename -- "$1")" = lumivane ] ||
    { [ -n "$destdir" ] && [ "${1#"${destdir%/}"/}" != "$1" ]; }
}

removed=0
while IFS= read -r path || [ -n "$path" ]; do
  [ -n "$path" ] || continue
  file=$destdir$path
  if [ ! -e "$file" ] && [ ! -L "$file" ]; then
    echo "uninstall: already gone: $file"
    continue
  fi
  if [ -z "$destdir" ] && owner=$(dpkg-query --search "$path" 2>/dev/null); then
    echo "uninstall: left alone, from the package ${owner%%:*}: $file (remove it with apt)"
    continue
  fi
  rm -f -- "$file"
  echo "uninstall: removed $file"
  removed=$((removed + 1))
  dir=$(dirname -- "$file")
  while ours "$dir" && rmdir -- "$dir" 2>/dev/null; do
    echo "uninstall: removed the empty folder $dir"
    dir=$(dirname -- "$dir")
  done
done <"$manifest"
echo "uninstall: $removed files removed"
