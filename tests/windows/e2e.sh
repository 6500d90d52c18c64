#!/usr/bin/env bash
# lumivane.scr run as Windows runs it, under Wine on an Xvfb of the test's own, in a Wine prefix
# that only these tests use (they run one at a time). Each case ends every process it started:
# its programs by pid, the prefix's Wine server (which only they use) with wineserver -k, its
# Xvfb by pid.
#   e2e.sh CASE SCR PREFIX [SIM_EXE LINUX_SIM PREVIEW_HOST]
set -euo pipefail
case=$1
scr=$2
export WINEPREFIX=$3
sim_exe=${4:-}
linux_sim=${5:-}
preview_host=${6:-}
here=$(cd "$(dirname "$0")" && pwd)
wine_run=$here/../../cmake/wine-run.sh
export WINEDEBUG=-all
work=$(mktemp -d)
pids=()
xvfb=

cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# A command that stops the case through set -e says which it was.
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND ended with status $?" >&2' ERR

# Sends KEY to the visible window named NAME until the saver ends (up to 10 s): Wine may put a
# window up anew after it first shows, and a key sent to the first one then meets no window.
press_until_end() {
  local window
  for _ in $(seq 50); do
    kill -0 "$saver" 2>/dev/null || return 0
    window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1) || true
    if [ -n "$window" ]; then
      xdotool windowactivate --sync "$window" 2>/dev/null ||
        xdotool windowfocus "$window" 2>/dev/null || true
      xdotool key --window "$window" "$2" 2>/dev/null || true
    fi
    sleep 0.2
  done
}

# An X server of our own: Xvfb ARGS...; it picks a free display itself.
start_x() {
  Xvfb -displayfd 5 -nolisten tcp "$@" 5>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  use_display Xvfb "$work/display" "$work/xvfb.log"
}

# Waits (up to 10 s) for the X server NAME to write its display number into FILE and makes it
# the display of what follows; LOG is what it said.
use_display() {
  for _ in $(seq 100); do
    [ -s "$2" ] && break
    sleep 0.1
  done
  [ -s "$2" ] || fail "$1 did not start: $(cat "$3")"
  export DISPLAY=:$(head -n 1 "$2")
}

# Two monitors side by side, 640 x 480 each: a nested Xephyr with two screens joined by
# Xinerama (Xvfb's own Xinerama puts every screen at 0,0), RANDR off, so Wine asks Xinerama.
start_two_monitors() {
  start_x -screen 0 1400x600x24
  Xephyr -displayfd 6 -nolisten tcp -screen 640x480+0+0 -screen 640x480+640+0 +xinerama \
    -extension RANDR 6>"$work/nested" 2>"$work/xephyr.log" &
  pids+=($!)
  use_display Xephyr "$work/nested" "$work/xephyr.log"
}

# Starts the saver in the background with the arguments; its pid in $saver.
start_saver() {
  "$wine_run" "$scr" "$@" >"$work/out" 2>"$work/err" &
  saver=$!
  pids+=("$saver")
}

# Waits (up to 60 s: a new prefix is made first) until an X window of that exact name shows;
# prints its ids.
await_window() {
  local ids
  for _ in $(seq 600); do
    if ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) && [ -n "$ids" ]; then
      echo "$ids"
      return 0
    fi
    sleep 0.1
  done
  fail "no window named \"$1\" within 60 s; the saver said: $(cat "$work/err")"
}

# Waits (up to 30 s) for the pid to end; its status in $status.
await_end() {
  for _ in $(seq 300); do
    kill -0 "$1" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$1" 2>/dev/null && fail "pid $1 still runs after 30 s"
  status=0
  wait "$1" || status=$?
}

# The share of lit pixels (any channel above a tenth) in a part of the screen: WxH+X+Y.
lit_share() {
  import -window root -crop "$1" +repage "$work/part.png"
  convert "$work/part.png" -colorspace gray -threshold 10% -format '%[fx:mean]' info:
}

# The text of a registry value (KEY VALUE), or nothing when it is missing.
reg_text() {
  "$wine_run" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

reg_value() { reg_text 'HKCU\Software\Lumivane2\Option' "$1"; }

# Frames a second the saver hands to the screen, over four seconds after a warm-up, counted by
# Wine's own trace of its SwapBuffers.
measured_fps() {
  WINEDEBUG=trace+wgl "$wine_run" "$scr" /s >/dev/null 2>"$work/trace" &
  local pid=$!
  pids+=("$pid")
  await_window "Lumivane Plus" >/dev/null
  sleep 3
  local a b
  a=$(grep -c glxdrv_wglSwapBuffers "$work/trace" || true)
  sleep 4
  b=$(grep -c glxdrv_wglSwapBuffers "$work/trace" || true)
  xdotool mousemove 10 10 click 1
  await_end "$pid"
  echo $(((b - a) / 4))
}

fresh_settings() {
  "$wine_run" reg delete 'HKCU\Software\Lumivane2' /f >/dev/null 2>&1 || true
}

case $case in
  show)
    # /s: the show on the whole screen, the title at the top right, a click ends it with 0.
    start_x -screen 0 1024x768x24
    fresh_settings
    start_saver /s
    await_window "Lumivane Plus" >/dev/null
    # Until the sky and the title are up (the first shell takes a moment to burst).
    for _ in $(seq 300); do
      screen=$(lit_share 1024x768+0+0)
      title=$(lit_share 256x128+768+0)
      awk -v s="$screen" -v t="$title" 'BEGIN { exit !(s > 0.002 && t > 0.05) }' && break
      sleep 0.1
    done
    awk -v s="$screen" 'BEGIN { exit !(s > 0.002) }' || fail "the screen is dark: $screen lit"
    awk -v t="$title" 'BEGIN { exit !(t > 0.05) }' || fail "no title at the top right: $title lit"
    xdotool mousemove 500 400 click 1
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "a click ended it with status $status"
    echo "show: $screen of the screen lit, $title of the title's corner; a click: status 0"
    ;;
  no-opengl-2)
    # Where the driver offers less than OpenGL 2.0 (Mesa told to say 1.4): /s shows black and
    # a click ends it with 0; /c says why over the dialog.
    start_x -screen 0 640x480x24
    MESA_GL_VERSION_OVERRIDE=1.4 start_saver /s
    await_window "Lumivane Plus" >/dev/null
    # The line comes once the show has found no OpenGL 2.0, by then on its black window.
    for _ in $(seq 300); do
      grep -q "OpenGL 2.0 is missing" "$work/err" && break
      sleep 0.1
    done
    grep -q "OpenGL 2.0 is missing" "$work/err" || fail "/s said: $(cat "$work/err")"
    screen=$(lit_share 640x480+0+0)
    [ "$screen" = 0 ] || fail "the screen is not black: $screen lit"
    xdotool mousemove 100 100 click 1
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "a click ended it with status $status"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 MESA_GL_VERSION_OVERRIDE=1.4 start_saver /c
    for _ in $(seq 300); do
      [ "$(xdotool search --onlyvisible --name '^Lumivane Plus Settings$' | wc -l)" -ge 2 ] && break
      sleep 0.1
    done
    [ "$(xdotool search --onlyvisible --name '^Lumivane Plus Settings$' | wc -l)" -ge 2 ] ||
      fail "no message over the dialog"
    import -window root "${SHOTS:-$work}/no-opengl.png"
    echo "no OpenGL 2.0: /s black and ended by a click with 0; /c says why over the dialog"
    ;;
  flags)
    # The Linux build's flags where they make sense on Windows: --window (600 x 480, Esc ends
    # it), --help; a Linux host's flag is one line and status 2.
    start_x -screen 0 800x600x24
    start_saver --window --seed 7 --fps --palette gold
    window=$(await_window "Lumivane Plus" | head -n 1)
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    [ "$size" = 600x480 ] || fail "--window made a window of $size"
    press_until_end "Lumivane Plus" Escape
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "Esc ended --window with status $status"
    status=0
    "$wine_run" "$scr" --help >"$work/help" 2>&1 || status=$?
    [ "$status" -eq 0 ] && grep -q -- "--seed" "$work/help" || fail "--help: $status, $(cat "$work/help")"
    status=0
    "$wine_run" "$scr" --root >/dev/null 2>"$work/root" || status=$?
    [ "$status" -eq 2 ] && grep -q "is for the Linux hosts" "$work/root" ||
      fail "--root: status $status, $(cat "$work/root")"
    echo "flags: --window 600x480 and Esc ends it; --help lists --seed; --root: status 2"
    ;;
  second-copy)
    start_x -screen 0 640x480x24
    start_saver /s
    await_window "Lumivane Plus" >/dev/null
    first=$saver
    start_saver /S
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "the second copy ended with status $status"
    grep -q "another copy is running" "$work/err" || fail "the second copy said: $(cat "$work/err")"
    kill -0 "$first" || fail "the first copy ended too"
    xdotool mousemove 10 10 click 1
    await_end "$first"
    echo "second copy: ended at once with status 0; the first ran on"
    ;;
  dialog-languages)
    # The title in the user's UI language: Japanese under a Japanese locale (made here, in a
    # folder of the test's own), English otherwise; OK in an untouched first-run dialog stores
    # the dialog's defaults.
    start_x -screen 0 800x600x24
    localedef -i ja_JP -f UTF-8 "$work/ja_JP.UTF-8" 2>/dev/null || true
    fresh_settings
    LOCPATH=$work LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8 start_saver /c
    await_window "Lumivane Plus Option" >/dev/null
    sleep 1  # painted: the picture is for people to look at
    import -window root "${SHOTS:-$work}/dialog-ja.png"
    kill "$saver"
    await_end "$saver"
    wineserver -k 2>/dev/null || true  # the next program's locale is its own
    LANG=C.UTF-8 LC_ALL=C.UTF-8 start_saver /c
    await_window "Lumivane Plus Settings" >/dev/null
    sleep 1
    import -window root "${SHOTS:-$work}/dialog-en.png"
    press_until_end "Lumivane Plus Settings" Return
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "OK ended the dialog with status $status"
    stored=""
    for key in O1 O2 O3 O4 C1 C2 C3; do stored+="$(reg_value "$key") "; done
    [ "$stored" = "20 50 12 40 2 1 1 " ] || fail "OK stored: $stored"
    echo "dialog: titled \"Lumivane Plus Option\" in Japanese, \"Lumivane Plus Settings\"" \
      "otherwise; OK stored $stored"
    ;;
  dialog-buttons)
    # The presets set the controls only: Recommended then OK stores its values; Restore then
    # Cancel (Esc) stores nothing.
    start_x -screen 0 800x600x24
    fresh_settings
    stored() {
      local all=""
      for key in O1 O2 O3 O4 C1 C2 C3; do all+="$(reg_value "$key") "; done
      echo "$all"
    }
    # Clicks a button at its place in the dialog's layout (pixels at 96 dpi from its corner).
    press() {
      local window=$1 x=$2 y=$3 position
      position=$(xdotool getwindowgeometry "$window" | awk '/Position/ { print $2 }')
      xdotool mousemove "$((${position%,*} + x))" "$((${position#*,} + y))" click 1
    }
    LANG=C.UTF-8 LC_ALL=C.UTF-8 start_saver /c
    window=$(await_window "Lumivane Plus Settings" | head -n 1)
    sleep 1
    press "$window" 120 340  # Recommended
    press_until_end "Lumivane Plus Settings" Return
    await_end "$saver"
    [ "$(stored)" = "20 500 2 20 0 1 1 " ] || fail "Recommended and OK stored $(stored)"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 start_saver /c
    window=$(await_window "Lumivane Plus Settings" | head -n 1)
    sleep 1
    press "$window" 40 340  # Restore
    press_until_end "Lumivane Plus Settings" Escape
    await_end "$saver"
    [ "$(stored)" = "20 500 2 20 0 1 1 " ] || fail "Restore and Cancel changed the store: $(stored)"
    echo "dialog: Recommended and OK stored 20 500 2 20 0 1 1; Restore and Cancel stored nothing"
    fresh_settings
    ;;
  dialog-dpi)
    # At 144 dpi (Windows' 150 %) the dialog is drawn half again as large, its controls and
    # fonts with it, rather than stretched: its inside is 348 x 359 pixels at 96 dpi.
    start_x -screen 0 1024x768x24
    desktop='HKCU\Control Panel\Desktop'
    "$wine_run" reg add "$desktop" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
    wineserver -k 2>/dev/null || true  # the DPI is read when the session starts
    LANG=C.UTF-8 LC_ALL=C.UTF-8 start_saver /c
    window=$(await_window "Lumivane Plus Settings" | head -n 1)
    size=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ { print $2 }')
    kill "$saver"
    await_end "$saver"
    "$wine_run" reg delete "$desktop" /v LogPixels /f >/dev/null
    wineserver -k 2>/dev/null || true
    [ "$size" = 522x539 ] || fail "at 144 dpi the dialog's inside is $size, not 522x539"
    echo "dialog at 144 dpi: $size (348 x 359 at 96 dpi, times 1.5)"
    ;;
  pacing)
    # O4 is the tick in milliseconds: the frames a second follow 1000 / O4.
    start_x -screen 0 640x480x24
    for tick in 20 50; do
      "$wine_run" reg add 'HKCU\Software\Lumivane2\Option' /v O4 /t REG_SZ /d "$tick" /f >/dev/null
      fps=$(measured_fps)
      want=$((1000 / tick))
      echo "O4 = $tick: $fps frames a second (1000 / O4 = $want)"
      [ "$fps" -ge $((want * 8 / 10)) ] && [ "$fps" -le $((want * 11 / 10)) ] ||
        fail "O4 = $tick paced $fps frames a second, not near $want"
    done
    fresh_settings
    ;;
  monitors)
    # Two monitors side by side: a show on each, covering it.
    start_two_monitors
    start_saver /s
    await_window "Lumivane Plus" >/dev/null
    sleep 2
    geometries=$(for id in $(xdotool search --onlyvisible --name '^Lumivane Plus$'); do
      xdotool getwindowgeometry "$id" | awk '/Position/ { p = $2 } /Geometry/ { print p, $2 }'
    done | sort)
    [ "$(wc -l <<<"$geometries")" -eq 2 ] || fail "windows: $geometries"
    grep -q '^0,0 640x480$' <<<"$geometries" && grep -q '^640,0 640x480$' <<<"$geometries" ||
      fail "the windows do not cover the two monitors: $geometries"
    xdotool mousemove 900 200 click 1
    await_end "$saver"
    [ "$status" -eq 0 ] || fail "a click ended it with status $status"
    echo "monitors: a show on each of two ($(tr '\n' ';' <<<"$geometries"))"
    ;;
  monitor-modes)
    # The shared modes on two monitors: primary draws on the first alone, the other black;
    # span and mirror light both.
    start_two_monitors
    for mode in primary span mirror; do
      start_saver --monitors "$mode" --seed 7
      await_window "Lumivane Plus" >/dev/null
      sleep 4
      left=$(lit_share 640x480+0+0)
      right=$(lit_share 640x480+640+0)
      xdotool mousemove 300 200 click 1
      await_end "$saver"
      [ "$status" -eq 0 ] || fail "$mode: a click ended it with status $status"
      awk -v l="$left" 'BEGIN { exit !(l > 0.002) }' || fail "$mode: the first monitor is dark"
      if [ "$mode" = primary ]; then
        [ "$right" = 0 ] || fail "primary: the other monitor is not black ($right lit)"
      else
        awk -v r="$right" 'BEGIN { exit !(r > 0.002) }' || fail "$mode: the second monitor is dark"
      fi
      echo "$mode: $left of the first monitor lit, $right of the second"
    done
    ;;
  preview)
    # /p HWND from a host program of ours: the child covers the host's client area, follows
    # its size, draws frames, and ends when the host's window goes.
    start_x -screen 0 800x600x24
    WINEDEBUG=trace+wgl "$wine_run" "$preview_host" "$scr" >"$work/host" 2>"$work/trace" &
    host=$!
    pids+=("$host")
    await_end "$host"
    cat "$work/host"
    [ "$status" -eq 0 ] || fail "the host program ended with status $status"
    swaps=$(grep -c glxdrv_wglSwapBuffers "$work/trace" || true)
    [ "$swaps" -ge 10 ] || fail "the preview drew $swaps frames"
    echo "preview: $swaps frames drawn"
    ;;
  installer)
    # The installer, silent (/S) for this user alone: the saver in place and current, a
    # Start-menu entry for its options; the uninstaller takes it all away and puts the screen
    # saver before it back.
    start_x -screen 0 640x480x24
    setup=$(dirname "$scr")/lumivane-setup.exe
    desktop='HKCU\Control Panel\Desktop'
    before_saver='C:\windows\system32\scrnsave.scr'
    "$wine_run" reg add "$desktop" /v SCRNSAVE.EXE /t REG_SZ /d "$before_saver" /f >/dev/null
    files() { find "$WINEPREFIX/drive_c" -path '*/Temp' -prune -o -print | sort; }
    files >"$work/before"
    "$wine_run" "$setup" /S
    installed=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Local/Programs/"Lumivane Plus")
    [ -f "$installed/lumivane.scr" ] || fail "no lumivane.scr in $installed"
    cmp "$installed/lumivane.scr" "$scr" || fail "the installed saver is not the built one"
    current=$(reg_text "$desktop" SCRNSAVE.EXE)
    [ "${current##*\\}" = lumivane.scr ] || fail "the current screen saver is $current"
    ls "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/Microsoft/Windows/"Start Menu"/Programs/"Lumivane Plus"/"Lumivane Plus Settings.lnk" >/dev/null ||
      fail "no Start-menu entry for the options"
    uninstall='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\LumivanePlus'
    [ "$(reg_text "$uninstall" DisplayName)" = "Lumivane Plus" ] || fail "not listed under Apps"
    echo "installed: $current, a Start-menu entry, listed under Apps"

    # The uninstaller runs from a copy of itself in the temporary folder and ends at once.
    "$wine_run" "$installed/uninstall.exe" /S
    for _ in $(seq 300); do
      [ -e "$installed" ] || break
      sleep 0.1
    done
    [ ! -e "$installed" ] || fail "the uninstaller left $installed"
    sleep 1
    files >"$work/after"
    diff "$work/before" "$work/after" >&2 || fail "the uninstall left files behind (above)"
    [ "$(reg_text "$desktop" SCRNSAVE.EXE)" = "$before_saver" ] ||
      fail "the screen saver before ours did not come back"
    [ -z "$(reg_text "$uninstall" DisplayName)" ] || fail "still listed under Apps"
    "$wine_run" reg query 'HKCU\Software\Lumivane2' >/dev/null 2>&1 &&
      fail "the settings key is still there"
    echo "uninstalled: nothing left, the screen saver before ours is current again"
    ;;
  sim-bytes)
    # The simulation on Windows runs the same show as on Linux, byte for byte.
    [ -x "$linux_sim" ] ||
      fail "no Linux lumivane-sim at $linux_sim: build the Linux build first (make build)"
    for seed in 1 7 42; do
      "$wine_run" "$sim_exe" --seed "$seed" --frames 3000 | tr -d '\r' >"$work/windows"
      "$linux_sim" --seed "$seed" --frames 3000 >"$work/linux"
      cmp "$work/windows" "$work/linux" || fail "seed $seed: the outputs differ"
    done
    echo "sim: the same bytes for seeds 1, 7 and 42 (3000 frames each)"
    ;;
  *)
    fail "no case $case"
    ;;
esac
