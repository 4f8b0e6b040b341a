# What the window picture scripts share (sourced, not run): a work folder and the Xvfb and
# game processes they start, stopped on exit, a returning player's data folder, and a wait
# on the game's log. The sourcing script sets `xvfb` and `game_pid` as it starts them.
work=$(mktemp -d)
xvfb=
game_pid=
cleanup() {
  [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null || true
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# A returning player: the consent window of a first launch is answered already.
returning() {
  rm -rf "$1"
  mkdir -p "$1"
  printf 'wrenloop-prefs 1\ni "GDPR_Window" 1\nend\n' >"$1/prefs.txt"
}

# Waits until the game's log holds `line` (at most `seconds`); false, said, if it never came.
wait_for_log() {
  local log=$1 line=$2 seconds=$3
  for ((i = 0; i < seconds * 10; ++i)); do
    grep -qF -- "$line" "$log" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "${0##*/}: \"$line\" did not come within ${seconds}s" >&2
  return 1
}
