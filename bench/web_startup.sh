#!/usr/bin/env bash
# The browser start-up bench (bench/web_startup.cjs) with playwright-core from the web cache, as
# tests/web/run_browser_test.sh installs it. Build the page first: bash scripts/web.sh.
#   bash bench/web_startup.sh [--runs N] [LABEL=]FOLDER...   (default: build/web/site)
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
node_dir=${WRENLOOP_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wrenloop-web}/node
if [[ ! -d $node_dir/node_modules/playwright-core ]]; then
  echo "web_startup: playwright-core is not in $node_dir; run bash scripts/web.sh test once" >&2
  exit 1
fi
NODE_PATH=$node_dir/node_modules exec node "$here/web_startup.cjs" "$@"
