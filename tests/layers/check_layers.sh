#!/usr/bin/env bash
# Fails when a folder includes a folder it may not (the layer table of the README), or when a
# Qt, OpenGL or X11 header turns up below the Qt layer. Usage: check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# folder: the folders of ours it may include besides itself.
declare -A allowed=(
  [base]=""
  [settings]="base"
  [sim]="base settings"
  [render]="base sim"
  [gl]="base sim render"
  [os]="base settings sim"
  [qt]="base settings sim render gl os"
  [wayland]="base settings sim render gl os"
  [options]="base settings sim render gl os qt"
  [app]="base settings sim render gl os qt wayland options"
)
below_qt="base settings sim render os"
window_headers='^#include <(Q[A-Za-z]|Qt[A-Za-z]*/|GL/|GLES|EGL/|X11/|xcb/|qpa/)'

status=0
for folder in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$text")
    [ "$included" = "$folder" ] && continue
    if ! grep -qw -- "$included" <<<"${allowed[$folder]}"; then
      echo "$file:$line: $folder/ may not include $included/ ($text)"
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' --include='*.h' --include='*.cpp' "$folder" || true)
done
for folder in $below_qt; do
  if hits=$(grep -rnE "$window_headers" --include='*.h' --include='*.cpp' "$folder"); then
    echo "$hits" | sed "s/\$/  (no Qt, OpenGL or X11 below qt\/)/"
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "layers: every include follows the layer table"
exit "$status"
