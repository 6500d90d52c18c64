#!/usr/bin/env bash
# Fails when a folder includes a folder it may not (the layer table of the README), when a
# Qt, OpenGL, X11, Wayland or Win32 header turns up below the window layers, when the device
# (gl/) or the Wayland or Windows host includes a Qt header or links a Qt library, or when a folder's
# CMakeLists.txt does not link exactly the layers its files include: a link to a layer it may
# not include, a link that no include uses, or an include whose layer is not linked.
# Usage: check_layers.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# folder: the folders of ours it may include besides itself. gl/ and wayland/ are checked
# once they exist.
declare -A allowed=(
  [base]=""
  [settings]="base"
  [interfaces]="base"
  [sim]="base settings interfaces"
  [render]="base interfaces sim"
  [os]="base settings interfaces"
  [gl]="base interfaces render"
  [shows]="base interfaces sim render gl"
  [x11]="base settings interfaces sim render os gl shows"
  [wayland]="base settings interfaces sim render os gl shows"
  [web]="base settings interfaces sim render gl shows"
  [options]="base settings"
  [windows]="base settings interfaces sim render gl shows options"
  [app]="base settings interfaces sim render os gl shows x11 wayland options windows"
)
below_window_layers="base settings interfaces sim render os shows"
# Layers that every host can build on, or a host that has none of Qt.
without_qt="gl wayland windows web"
layers="${!allowed[*]}"
sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc')
# Indented ("  #include") and spaced ("# include") directives count as well.
include_directive='[[:space:]]*#[[:space:]]*include[[:space:]]*'
window_headers="^$include_directive<(Q[A-Za-z]|Qt[A-Za-z]*/|GL/|GLES|EGL/|X11/|xcb/|qpa/|wayland-|windows\.h|win[a-z]+\.h)"
qt_headers="^$include_directive<(Q[A-Za-z]|Qt[A-Za-z]*/|qpa/)"
# Not layers: the compiler warnings and the strict arithmetic every library is built with.
shared_targets="lumivane_warnings lumivane_strict_math"

has() { grep -qw -- "$2" <<<"$1"; }

# FILE:LINE:FOLDER for every include of one of our folders: "folder/..." in quotes (any
# folder name, so that an include of a folder that is no layer shows too), <folder/...> for
# our layers only (system headers come in angle brackets too).
includes_of() {
  grep -rnE "${sources[@]}" "^$include_directive(\"[^/\"]+/|<[a-z_]+/)" "$1" |
    sed -E "s/^([^:]+:[0-9]+):$include_directive([\"<])([^/\">]+)\/.*/\1:\2:\3/" |
    while IFS=: read -r file line bracket included; do
      [ "$bracket" = "<" ] && ! has "$layers" "$included" && continue
      echo "$file:$line:$included"
    done
}

# The lumivane_* targets named in the folder's target_link_libraries calls (comments dropped).
links_of() {
  find "$1" -name CMakeLists.txt -exec sed -e 's/#.*//' {} + | tr '\n' ' ' |
    grep -oE 'target_link_libraries\([^)]*\)' | grep -oE '\blumivane_[a-z0-9_]+' | sort -u || true
}

status=0
fail() {
  echo "$1"
  status=1
}

for folder in $layers; do
  [ -d "$folder" ] || continue
  used=""
  while IFS=: read -r file line included; do
    [ "$included" = "$folder" ] && continue
    used+=" $included"
    has "${allowed[$folder]}" "$included" ||
      fail "$file:$line: $folder/ may not include $included/ ($(sed -n "${line}p" "$file"))"
  done < <(includes_of "$folder")

  linked=""
  for target in $(links_of "$folder"); do
    layer=${target#lumivane_}
    { [ "$layer" = "$folder" ] || has "$shared_targets" "$target"; } && continue
    if ! has "$layers" "$layer"; then
      fail "$folder/CMakeLists.txt: $folder/ links $target, which is no layer"
    elif ! has "${allowed[$folder]}" "$layer"; then
      fail "$folder/CMakeLists.txt: $folder/ links $target, a layer it may not include"
    elif ! has "$used" "$layer"; then
      fail "$folder/CMakeLists.txt: $folder/ links $target, but none of its files includes $layer/"
    fi
    linked+=" $layer"
  done
  for layer in $(tr ' ' '\n' <<<"$used" | sort -u); do
    if has "${allowed[$folder]}" "$layer" && ! has "$linked" "$layer"; then
      fail "$folder/CMakeLists.txt: $folder/ includes $layer/ but does not link lumivane_$layer"
    fi
  done
done

for folder in $below_window_layers; do
  [ -d "$folder" ] || continue
  if hits=$(grep -rnE "${sources[@]}" "$window_headers" "$folder"); then
    fail "$(sed "s/\$/  (no Qt, OpenGL, X11, Wayland or Win32 below the window layers)/" <<<"$hits")"
  fi
done
for folder in $without_qt; do
  [ -d "$folder" ] || continue
  if hits=$(grep -rnE "${sources[@]}" "$qt_headers" "$folder"); then
    fail "$(sed "s/\$/  (no Qt in $folder\/)/" <<<"$hits")"
  fi
  if hits=$(find "$folder" -name CMakeLists.txt -exec grep -nHE '^[^#]*\bQt[0-9]*::' {} +); then
    fail "$(sed "s/\$/  ($folder\/ links no Qt)/" <<<"$hits")"
  fi
done
if [ "$status" -eq 0 ]; then
  echo "layers: every include and every link follows the layer table"
fi
exit "$status"
