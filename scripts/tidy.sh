#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over src/ and bench/, or with --all over tests/
# too, using the debug build's compile commands (configured here if missing). Any finding
# fails. About two and a half minutes on two cores for src/ and bench/; tests/ doubles it.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/.."
WRENLOOP_WITH_TIDY=1 "$here/setup.sh"
if [[ ! -f build/debug/compile_commands.json ]]; then cmake --preset debug >/dev/null; fi
dirs='src|bench'
if [[ "${1:-}" == --all ]]; then dirs='src|bench|tests'; fi
jobs=$(nproc 2>/dev/null || echo 2)
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# GCC's own warning flags in the compile commands mean nothing to clang.
if ! run-clang-tidy -p build/debug -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
    "$PWD/($dirs)/" >"$log" 2>&1; then
  sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E -A3 '^/.*(warning|error):' || cat "$log"
  echo "tidy: clang-tidy found faults (see above)" >&2
  exit 1
fi
echo "tidy: no findings in $dirs"
