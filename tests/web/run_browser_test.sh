#!/usr/bin/env bash
# Plays the built page (the folder given, else build/web) in headless Chromium:
# tests/web/browser_test.cjs. playwright-core, which drives the browser, comes from the npm
# registry once, into the web cache outside the clone; it never downloads a browser of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(cd "${1:-$here/../../build/web}" && pwd)"
node_dir=${WRENLOOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wrenloop-web}/node
version=1.64.1
installed=$(node -p "require('$node_dir/node_modules/playwright-core/package.json').version" 2>/dev/null || true)
if [[ $installed != "$version" ]]; then
  mkdir -p "$node_dir"
  (cd "$node_dir" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm install --no-save --no-audit --no-fund --loglevel=error \
    "playwright-core@$version")
fi
echo "web: the browser test (headless Chromium, a 390x844 touch screen)"
NODE_PATH=$node_dir/node_modules WRENLOOP_WEB_DIR=$dir node --test "$here/browser_test.cjs"
