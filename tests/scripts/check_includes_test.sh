#!/usr/bin/env bash
# The include check, on this repository and on copies of it with one include planted: it
# passes on the tree, fails on an include against the arrows (naming the file and line), lets
# an include along an arrow and the scene's includes through, and stops an include of another
# folder's internals and a folder the arrows do not name.
set -uo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
check="$repo/scripts/check_includes.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $1"
  failures=$((failures + 1))
}

# A fresh copy of the docs and the sources, with `text` added as line 1 of src/`file`.
planted() {
  local file=$1 text=$2
  rm -rf "$work/tree"
  mkdir -p "$work/tree"
  cp -r "$repo/docs" "$repo/src" "$work/tree/"
  mkdir -p "$(dirname "$work/tree/src/$file")"
  if [[ -f "$work/tree/src/$file" ]]; then
    { echo "$text"; cat "$work/tree/src/$file"; } >"$work/out" && mv "$work/out" "$work/tree/src/$file"
  else
    echo "$text" >"$work/tree/src/$file"
  fi
}

expect_pass() {
  local what=$1 root=$2
  if ! out=$(bash "$check" "$root" 2>&1); then fail "$what: the check failed: $out"; fi
}

# expect_fail WHAT ROOT TEXT: the check fails and prints TEXT.
expect_fail() {
  local what=$1 root=$2 text=$3 out
  if out=$(bash "$check" "$root" 2>&1); then
    fail "$what: the check passed"
  elif [[ "$out" != *"$text"* ]]; then
    fail "$what: the output does not say \"$text\": $out"
  fi
}

expect_pass "the tree as it is" "$repo"

planted platform/core/time.h '#include "snake/snake.h"'
expect_fail "the engine including the game" "$work/tree" \
  'src/platform/core/time.h:1: includes "snake/snake.h", but platform may not include snake'

planted food/food.cpp '#include "menus/main_menu_gui.h"'
expect_fail "a game folder against its arrows" "$work/tree" 'src/food/food.cpp:1: includes "menus/main_menu_gui.h"'

planted food/food.cpp '  #  include "population/population.h"  // along an arrow'
expect_pass "a game folder along an arrow" "$work/tree"

planted scene/game_scene.cpp '#include "app/auto_pilot.h"'
expect_pass "the scene including anything" "$work/tree"

planted scene/game_scene.cpp '#include "platform/core/internal/transform_fields.h"'
expect_fail "the scene including the engine's internals" "$work/tree" \
  'src/scene/game_scene.cpp:1: includes "platform/core/internal/transform_fields.h", which is internal to platform'

planted extra/thing.h '#include "platform/core/time.h"'
expect_fail "a folder without arrows" "$work/tree" 'src/extra/thing.h: the folder extra has no arrows'

planted food/food.cpp '#include "menus/main_menu_gui.h"'
sed -i '/^```arrows/,/^```$/d' "$work/tree/docs/architecture.md"
expect_fail "a note without arrows" "$work/tree" 'has no ```arrows block'

if ((failures > 0)); then
  echo "$failures of the include check's cases failed"
  exit 1
fi
echo "the include check's cases passed"
