#!/usr/bin/env bash
# The include check, on this repository and on copies of it with one include or one arrow
# planted: it passes on the tree, fails on an include against the arrows (naming the file and
# line), lets an include along an arrow or a file's own exception through, and stops an
# include of another folder's internals, one that climbs out with "../", a folder the arrows
# do not name, an arrow no include uses, an arrow to no folder, and arrows in a circle; its
# --graph prints the arrows the build reads.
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

# Adds `line` to the arrows block of the planted copy.
planted_arrow() {
  sed -i "/^\`\`\`arrows/a $1" "$work/tree/docs/architecture.md"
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

planted population/ai.cpp '  #  include "snake/snake_manager.h"  // along an arrow'
expect_pass "a game folder along an arrow" "$work/tree"

planted scene/game_scene.cpp '#include "app/auto_pilot.h"'
expect_fail "the scene including the app above it" "$work/tree" \
  'src/scene/game_scene.cpp:1: includes "app/auto_pilot.h", but scene may not include app'

planted food/food.cpp '#include "menus/main_menu_gui.h"'
planted_arrow 'food/food.cpp: menus  # a planted exception'
expect_pass "an include along its file's exception" "$work/tree"

planted food/food.cpp '#include "platform/core/time.h"'
planted_arrow 'food/food.cpp: menus  # a planted exception'
expect_fail "an exception no include uses" "$work/tree" 'the arrow food/food.cpp -> menus is used by no include'

planted food/food.cpp '#include "food/food.h"'
planted_arrow 'debug: snake'
expect_fail "an arrow no include uses" "$work/tree" 'the arrow debug -> snake is used by no include'

planted food/food.cpp '#include "snake/snake.h"'
planted_arrow 'food: snake'
expect_fail "arrows in a circle" "$work/tree" 'the arrows run in a circle: food -> snake -> food'

planted food/food.cpp '#include "food/food.h"'
planted_arrow 'food: nowhere'
expect_fail "an arrow to no folder" "$work/tree" 'the arrow food -> nowhere leads to no other folder of src/'

planted snake/piece.cpp '#include "../match/game_manager.h"'
expect_fail "an include climbing out of its folder" "$work/tree" \
  'src/snake/piece.cpp:1: includes "../match/game_manager.h", climbing out of its folder'

planted scene/game_scene.cpp '#include "platform/core/internal/transform_fields.h"'
expect_fail "the scene including the engine's internals" "$work/tree" \
  'src/scene/game_scene.cpp:1: includes "platform/core/internal/transform_fields.h", which is internal to platform'

planted extra/thing.h '#include "platform/core/time.h"'
expect_fail "a folder without arrows" "$work/tree" 'src/extra/thing.h: the folder extra has no arrows'

planted food/food.cpp '#include "menus/main_menu_gui.h"'
sed -i '/^```arrows/,/^```$/d' "$work/tree/docs/architecture.md"
expect_fail "a note without arrows" "$work/tree" 'has no ```arrows block'

if ! out=$(bash "$check" --graph "$repo" 2>&1); then
  fail "--graph failed: $out"
elif [[ "$out" != *$'\nsnake: platform food\n'* ]]; then
  fail "--graph does not print the snake's arrows: $out"
fi

if ((failures > 0)); then
  echo "$failures of the include check's cases failed"
  exit 1
fi
echo "the include check's cases passed"
