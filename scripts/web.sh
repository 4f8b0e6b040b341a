#!/usr/bin/env bash
# The browser version: build/web/site holds the page to serve, wrenloop.html with its .js,
# .wasm and .data (the packed fonts), each also packed as .br and .gz beside it, the icons,
# favicon.ico and the web app manifest (scripts/web_site.cjs).
#
#   bash scripts/web.sh          builds it
#   bash scripts/web.sh serve [--bind ADDRESS] [--port N]
#                                builds it and serves build/web/site (scripts/web_server.cjs) on
#                                http://127.0.0.1:8080/wrenloop.html; --bind 0.0.0.0 serves it to
#                                every network of this machine, so a phone on the same Wi-Fi can
#                                open http://THIS-MACHINE'S-ADDRESS:8080/wrenloop.html
#   bash scripts/web.sh test     builds it, runs the unit tests under node as wasm, then plays it
#                                in headless Chromium (tests/web/browser_test.cjs)
#
# On first use it installs Debian's emscripten (scripts/setup.sh) and builds the libraries for
# wasm from Debian's source packages (scripts/web_deps.sh) into a cache outside the clone:
# $WRENLOOP_WEB_CACHE, else ~/.cache/wrenloop-web. Later runs reuse them.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/.." && pwd)"
action=${1:-build}
usage="usage: bash scripts/web.sh [build | serve [--bind ADDRESS] [--port N] | test]"
case $action in build | serve | test) ;; *)
  echo "$usage" >&2
  exit 2
  ;;
esac
bind=127.0.0.1
port=8080
shift $(($# > 0 ? 1 : 0))
while [[ $# -gt 0 ]]; do
  case $action:$1 in
    serve:--bind) bind=${2:?$usage}; shift 2 ;;
    serve:--port) port=${2:?$usage}; shift 2 ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
done

WRENLOOP_WITH_WEB=1 "$here/setup.sh"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
jobs=${WRENLOOP_JOBS:-$(nproc 2>/dev/null || echo 2)}
cache=${WRENLOOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wrenloop-web}
out=$root/build/web
mkdir -p "$cache" "$out"

# The libraries, once per version of their recipe and of the compiler.
key=$( (cat "$here/web_deps.sh"; emcc --version | head -n 1) | sha256sum | cut -c1-12)
deps=$cache/deps-$key
if [[ ! -e $deps/.built ]]; then
  echo "web: building the libraries for wasm into $deps (once)"
  bash "$here/web_deps.sh" "$deps"
  touch "$deps/.built"
fi

# The fonts the page carries, cut down to what the game can show: the text fonts to the Latin
# scripts, punctuation and the symbols in the game's own texts, without hinting (the renderer
# has no hinting interpreter, and phone screens are dense); the colour emoji font to the masks'
# emoji. Their folders mirror Debian's, where the game looks for them.
fonts=$out/fonts
make_fonts() {
  local chars=$out/font-chars.txt emoji=$out/emoji-chars.txt
  # Every character past ASCII that the game's sources hold, split by font below.
  python3 - "$root/src" "$chars" "$emoji" <<'EOF'
import pathlib, sys, unicodedata
src, chars_out, emoji_out = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
text, emoji = set(), set()
for p in list(src.rglob("*.cpp")) + list(src.rglob("*.h")):
    for c in p.read_text(encoding="utf-8"):
        if ord(c) < 0x80:
            continue
        # Pictographs, their joiners and selectors go to the emoji font.
        if ord(c) >= 0x1F000 or unicodedata.category(c) == "So" or ord(c) in (0x200D, 0xFE0F):
            emoji.add(c)
        else:
            text.add(c)
open(chars_out, "w", encoding="utf-8").write("".join(sorted(text)))
open(emoji_out, "w", encoding="utf-8").write("".join(sorted(emoji | {c for c in text if unicodedata.category(c) == "So"})))
EOF
  rm -rf "$fonts"
  mkdir -p "$fonts/dejavu" "$fonts/noto"
  local latin="U+0020-007E,U+00A0-017F,U+2010-2027,U+2030-203A,U+20AC,U+2122"
  for face in DejaVuSans DejaVuSans-Bold; do
    pyftsubset "/usr/share/fonts/truetype/dejavu/$face.ttf" --unicodes="$latin" --text-file="$chars" \
      --no-hinting --desubroutinize --layout-features='kern' --name-IDs='' --output-file="$fonts/dejavu/$face.ttf"
  done
  pyftsubset /usr/share/fonts/truetype/noto/NotoColorEmoji.ttf --text-file="$emoji" --layout-features='' \
    --name-IDs='' --output-file="$fonts/noto/NotoColorEmoji.ttf"
}
font_inputs=("$here/web.sh" $(grep -rlP '[^\x00-\x7F]' "$root/src" --include='*.cpp' --include='*.h'))
if [[ ! -e $fonts/noto/NotoColorEmoji.ttf ]] || [[ -n $(find "${font_inputs[@]}" -newer "$fonts/noto/NotoColorEmoji.ttf") ]]; then
  echo "web: packing the fonts"
  make_fonts
fi

werror=OFF
if [[ "${CI:-}" == true || "${WRENLOOP_WERROR:-}" == 1 ]]; then werror=ON; fi
emcmake cmake -S "$root" -B "$out" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Oz -DNDEBUG" \
  -DWRENLOOP_WEB_DEPS="$deps" -DWRENLOOP_WEB_FONTS="$fonts" -DWRENLOOP_BENCH=OFF -DWRENLOOP_WERROR="$werror" >/dev/null
targets=(wrenloop)
if [[ $action == test ]]; then targets+=(wrenloop_tests wrenloop_node); fi
cmake --build "$out" -j "$jobs" --target "${targets[@]}"

site=$out/site
echo "web: $site/wrenloop.html"
node "$here/web_site.cjs" "$out" "$site"

case $action in
  serve)
    exec node "$here/web_server.cjs" --dir "$site" --bind "$bind" --port "$port"
    ;;
  test)
    echo "web: the unit tests under node, as wasm"
    # This emscripten fetches the .wasm when fetch exists, which under node cannot read a file.
    (cd "$out" && node --no-experimental-fetch wrenloop_tests.js --gtest_brief=1)

    # Seeded runs, the computer playing too, must end alike in wasm and on the desktop.
    native=$root/build/debug/wrenloop
    if [[ ! -x $native ]]; then
      "$here/build.sh" release --target wrenloop >/dev/null
      native=$root/build/release/wrenloop
    fi
    runs=$(mktemp -d)
    for seed in 7 11 23; do
      args=(--headless --frames 12000 --seed "$seed" --autoplay)
      desktop=$("$native" "${args[@]}" --data-dir "$runs/desktop-$seed" 2>/dev/null | tail -n 1)
      wasm=$(cd "$out" && node --no-experimental-fetch wrenloop_node.js "${args[@]}" --data-dir "$runs/wasm-$seed" 2>/dev/null | tail -n 1)
      if [[ $desktop != "$wasm" ]]; then
        echo "web: seed $seed parts ways: desktop \"$desktop\", wasm \"$wasm\"" >&2
        exit 1
      fi
      echo "web: seed $seed ends alike natively and in wasm: $wasm"
    done
    rm -rf "$runs"
    node --test "$root/tests/web/web_server_test.cjs"
    bash "$root/tests/web/run_browser_test.sh" "$site"
    ;;
esac
