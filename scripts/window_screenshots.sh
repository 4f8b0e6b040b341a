#!/usr/bin/env bash
# Takes the README's window pictures: the game in a real window on a virtual X display (Xvfb,
# no window manager), at each window shape, captured from the display as a player sees it:
# the menu, a match with the built-in pilot at the controls, and the game-over card of a
# snake steered at random by keys sent through the display (the house ad a game over
# brings is closed with Escape, as a player would). Needs a release build, Xvfb,
# ImageMagick's import, python3 and the X test extension's library (libxtst6).
#
#   bash scripts/window_screenshots.sh [OUTDIR] [WxH ...]    (defaults: docs/ and four shapes)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-docs}
shift || true
sizes=("$@")
if [[ ${#sizes[@]} -eq 0 ]]; then sizes=(600x1000 1280x720 1920x1080 2560x1080); fi
game=$PWD/build/release/wrenloop
for tool in Xvfb import; do
  command -v "$tool" >/dev/null || { echo "window_screenshots: $tool is not installed" >&2; exit 1; }
done
[[ -x $game ]] || { echo "window_screenshots: build the release first (bash scripts/build.sh release)" >&2; exit 1; }

# shellcheck source=scripts/window_kit.sh
source scripts/window_kit.sh

# Starts the game on the display as a returning player, in a data folder named `run`, with
# `seed` and any further options, and waits until its menu is up.
start_game() {
  local run=$1 seed=$2
  shift 2
  returning "$work/$run"
  DISPLAY=$display "$game" --size "$size" --seed "$seed" --data-dir "$work/$run" "$@" >/dev/null 2>&1 &
  game_pid=$!
  wait_for_log "$work/$run/wrenloop.log" "Ads: banner opened" 60
}

stop_game() {
  kill "$game_pid"
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}

shoot() { import -display "$display" -window root "$1"; echo "wrote $1"; }

# Presses (down and up), holds (down) or lets go of (up) a key on the display.
key() {
  python3 - "$display" "$1" "$2" <<'PY'
import ctypes, sys
x11, xtst = ctypes.cdll.LoadLibrary("libX11.so.6"), ctypes.cdll.LoadLibrary("libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XStringToKeysym.restype = ctypes.c_ulong
dpy = ctypes.c_void_p(x11.XOpenDisplay(sys.argv[1].encode()))
code = x11.XKeysymToKeycode(dpy, ctypes.c_ulong(x11.XStringToKeysym(sys.argv[3].encode())))
for down in {"press": (1, 0), "hold": (1,), "release": (0,)}[sys.argv[2]]:
    xtst.XTestFakeKeyEvent(dpy, code, down, 0)
    x11.XFlush(dpy)
x11.XCloseDisplay(dpy)
PY
}

for size in "${sizes[@]}"; do
  n=90
  while [[ -e /tmp/.X$n-lock ]]; do n=$((n + 1)); done
  display=:$n
  Xvfb "$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb=$!
  sleep 1

  # The menu, the bots roaming behind it; then a match with the pilot playing.
  start_game menu 11
  sleep 4
  shoot "$out/window-menu-$size.png"
  stop_game
  start_game play 3 --autoplay
  sleep 9
  shoot "$out/window-match-$size.png"
  stop_game

  # Enter plays; the snake wanders, turned by an arrow key every second, until it runs into
  # a body; two seconds into the game over its house ad may be closed.
  start_game over 5
  sleep 2
  key press Return
  arrows=(Left Up Right Down)
  for ((t = 0; t < 900; ++t)); do
    grep -qF "GameOver here" "$work/over/wrenloop.log" && break
    turn=${arrows[RANDOM % 4]}
    key hold "$turn"
    sleep 0.5
    key release "$turn"
    sleep 0.5
  done
  wait_for_log "$work/over/wrenloop.log" "GameOver here" 5
  sleep 2.5
  key press Escape
  sleep 1
  shoot "$out/window-gameover-$size.png"
  stop_game

  kill "$xvfb"; wait "$xvfb" 2>/dev/null || true
  xvfb=
done
