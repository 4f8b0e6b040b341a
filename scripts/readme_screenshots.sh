#!/usr/bin/env bash
# Takes the pictures of docs/screenshots.md: the first minute's screens (the menu, the gear's
# panel, the looks, the settings' tabs, a fresh match, sprinting, the duel, a game over and the
# ad after it) in a real desktop window at 1280x720, 600x1000 and 2560x1080 (on a virtual X
# display, Xvfb, as scripts/window_screenshots.sh does), and in the browser on a 390x844 phone
# at device pixel ratio 3 (headless Chromium, as tests/web does), its notch and home bar given
# as safe-area insets. Each screen is opened by the game itself (--open NAME, the way a player
# gets there) and captured a moment later. Re-run it after the screens change.
#
#   bash scripts/readme_screenshots.sh [OUTDIR] [window|phone ...]   (defaults: docs/screenshots, both)
#
# Needs a release build, Xvfb, ImageMagick (import, convert), python3 and libxtst6 for the
# window; for the phone the browser build (bash scripts/web.sh), Chromium, node and the
# playwright-core that tests/web/run_browser_test.sh installs in the web cache.
# WRENLOOP_SCREENS (names of --open screens, spaced) takes only those. WRENLOOP_WEB_PAGE
# names the built page's folder (default build/web).
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs/screenshots}
shift || true
kinds=("$@")
if [[ ${#kinds[@]} -eq 0 ]]; then kinds=(window phone); fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
game=$PWD/build/release/wrenloop
# NAME in the game's --open list, then the file's name.
screens=(menu:menu menu-gear:gear-panel masks:masks colours:colours settings-sound:settings-sound
         settings-controls:settings-controls settings-more:settings-more match:match sprint:sprint duel:duel
         gameover:gameover interstitial:gameover-ad)
sizes=(1280x720 600x1000 2560x1080)
# WRENLOOP_SCREENS="sprint duel" takes only those again.
if [[ -n ${WRENLOOP_SCREENS:-} ]]; then
  picked=()
  for entry in "${screens[@]}"; do
    [[ " $WRENLOOP_SCREENS " == *" ${entry%%:*} "* ]] && picked+=("$entry")
  done
  screens=("${picked[@]}")
fi

# Lossless, smaller: the capture's own PNG recompressed, its metadata dropped.
shrink() { convert "$1" -strip -define png:compression-level=9 -define png:compression-filter=5 "$1"; }

# shellcheck source=scripts/window_kit.sh
source scripts/window_kit.sh

# Holds a key down on the display (the X test extension), as a player's finger on it.
hold_key() {
  python3 - "$1" "$2" <<'PY'
import ctypes, sys
x11, xtst = ctypes.cdll.LoadLibrary("libX11.so.6"), ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
dpy = ctypes.c_void_p(x11.XOpenDisplay(sys.argv[1].encode()))
xtst.XTestFakeKeyEvent(dpy, x11.XKeysymToKeycode(dpy, ctypes.c_ulong(x11.XStringToKeysym(sys.argv[2].encode()))), 1, 0)
x11.XFlush(dpy)
x11.XCloseDisplay(dpy)
PY
}

window_shots() {
  for tool in Xvfb import convert; do
    command -v "$tool" >/dev/null || { echo "readme_screenshots: $tool is not installed" >&2; exit 1; }
  done
  [[ -x $game ]] || { echo "readme_screenshots: build the release first (bash scripts/build.sh release)" >&2; exit 1; }
  for size in "${sizes[@]}"; do
    local n=90
    while [[ -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
    local display=:$n
    Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
    xvfb=$!
    sleep 1
    for entry in "${screens[@]}"; do
      local name=${entry%%:*} file=$out/window-${entry#*:}-$size.png
      returning "$work/run"
      DISPLAY=$display "$game" --size "$size" --seed 11 --data-dir "$work/run" --open "$name" >/dev/null 2>&1 &
      game_pid=$!
      if wait_for_log "$work/run/wrenloop.log" "Opened the $name screen" 90; then
        # Sprinting is the player's hold on Space, which the window's own keys would let go of.
        if [[ $name == sprint ]]; then hold_key "$display" space; fi
        sleep 1.2  # a few real frames drawn since
        import -display "$display" -window root "$file"
        shrink "$file"
        echo "wrote $file"
      else
        echo "readme_screenshots: the $name screen did not open at $size" >&2
      fi
      kill "$game_pid" 2>/dev/null || true
      wait "$game_pid" 2>/dev/null || true
      game_pid=
    done
    kill "$xvfb"
    wait "$xvfb" 2>/dev/null || true
    xvfb=
  done
}

phone_shots() {
  local page=${WRENLOOP_WEB_PAGE:-$PWD/build/web}
  [[ -e $page/wrenloop.html ]] || { echo "readme_screenshots: build the page first (bash scripts/web.sh)" >&2; exit 1; }
  local names=()
  for entry in "${screens[@]}"; do names+=("$entry"); done
  # playwright-core where tests/web/run_browser_test.sh installs it.
  local node_dir=${WRENLOOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wrenloop-web}/node
  [[ -e $node_dir/node_modules/playwright-core ]] || {
    echo "readme_screenshots: no playwright-core in $node_dir: run bash tests/web/run_browser_test.sh once" >&2
    exit 1
  }
  NODE_PATH=$node_dir/node_modules node tests/web/readme_screenshots.cjs "$page" "$out" "${names[@]}"
  for file in "$out"/phone-*-390x844.png; do shrink "$file"; done
}

for kind in "${kinds[@]}"; do
  case $kind in
    window) window_shots ;;
    phone) phone_shots ;;
    *) echo "usage: bash scripts/readme_screenshots.sh [OUTDIR] [window|phone ...]" >&2; exit 2 ;;
  esac
done
