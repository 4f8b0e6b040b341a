#!/usr/bin/env bash
# Pictures of one online arena seen by two people at once: a local wrenloop-server in a small
# arena (two computer snakes, so the two meet soon), the game in a desktop window on a virtual X
# display (Xvfb) dressed in red and white as "Ada", and the browser build in headless Chromium,
# both joined with --connect and steered by the computer. A picture of each is taken every
# second; OUTDIR gets them in pairs (window-N.png beside browser-N.png) and a contact sheet,
# from which the moments the two see each other are picked. Needs the release build
# (bash scripts/build.sh release), the page (bash scripts/web.sh), Xvfb, ImageMagick and node.
#
#   bash scripts/online_screenshots.sh [OUTDIR] [SECONDS]      (defaults: build/online-shots, 40)
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mkdir -p "${1:-build/online-shots}" && cd "${1:-build/online-shots}" && pwd)
seconds=${2:-40}
bin=$PWD/build/release
page=$PWD/build/web
for tool in Xvfb import node; do
  command -v "$tool" >/dev/null || { echo "online_screenshots: $tool is not installed" >&2; exit 1; }
done
[[ -x $bin/wrenloop && -x $bin/wrenloop-server ]] || { echo "online_screenshots: build the release first" >&2; exit 1; }
[[ -f $page/wrenloop.html ]] || { echo "online_screenshots: build the page first (bash scripts/web.sh)" >&2; exit 1; }
node_dir=${WRENLOOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wrenloop-web}/node
[[ -d $node_dir/node_modules/playwright-core ]] ||
  { echo "online_screenshots: playwright-core is fetched by the browser test once: bash scripts/web.sh test" >&2; exit 1; }
# ImageMagick's own convert, ahead of anything else of that name on the path.
convert=$(command -v /usr/bin/convert || command -v convert)

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
rm -f "$out"/window-*.png "$out"/browser-*.png "$out/browser-ready"

"$bin/wrenloop-server" --port 0 --bots 2 --data-dir "$work/server" --status-seconds 5 >"$work/server.out" 2>&1 &
pids+=($!)
for ((i = 0; i < 50; ++i)); do
  port=$(sed -n 's/^listening on port \([0-9]*\).*/\1/p' "$work/server.out")
  [[ -n $port ]] && break
  sleep 0.1
done
[[ -n ${port:-} ]] || { echo "online_screenshots: the server did not start" >&2; cat "$work/server.out" >&2; exit 1; }
url=ws://127.0.0.1:$port

Xvfb -displayfd 3 -screen 0 1280x720x24 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for ((i = 0; i < 50; ++i)); do [[ -s $work/display ]] && break; sleep 0.1; done
display=:$(cat "$work/display")

# A returning player who chose a name, a mask and three rings.
mkdir -p "$work/ada"
cat >"$work/ada/prefs.txt" <<'EOF'
wrenloop-prefs 1
i "GDPR_Window" 1
s "PlayerName" "Ada"
i "PlayerMask" 3
s "First_ColorValue" "1,0.2,0.2,1"
s "Second_ColorValue" "1,1,1,1"
s "Third_ColorValue" "1,0.2,0.2,1"
i "SecondColorAvailability" 1
i "ThirdColorAvailability" 1
end
EOF
DISPLAY=$display "$bin/wrenloop" --size 1280x720 --data-dir "$work/ada" --connect "$url" --autoplay \
  >"$work/window.out" 2>&1 &
pids+=($!)

NODE_PATH=$node_dir/node_modules node tests/web/online_screenshots.cjs "$page" "$url" "$out" "$seconds" &
browser=$!
pids+=($browser)
for ((i = 0; i < 900; ++i)); do [[ -e $out/browser-ready ]] && break; sleep 0.1; done
[[ -e $out/browser-ready ]] || { echo "online_screenshots: the page did not come online" >&2; exit 1; }
for ((i = 1; i <= seconds; ++i)); do
  DISPLAY=$display import -window root "$out/window-$i.png"
  sleep 1
done
wait "$browser"
rm -f "$out/browser-ready"
grep '^status' "$work/server.out" | tail -1

# The contact sheet: each row a moment, the window on the left, the browser on the right.
rows=()
for ((i = 1; i <= seconds; ++i)); do
  [[ -f $out/window-$i.png && -f $out/browser-$i.png ]] || continue
  "$convert" "$out/window-$i.png" "$out/browser-$i.png" +append -resize 25% "$work/row-$i.png"
  rows+=("$work/row-$i.png")
done
"$convert" "${rows[@]}" -append "$out/contact-sheet.png"
echo "online_screenshots: $((${#rows[@]})) pairs and contact-sheet.png in $out"
