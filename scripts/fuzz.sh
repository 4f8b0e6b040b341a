#!/usr/bin/env bash
# Builds the preference loader's fuzz target with clang (libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it a fixed number of times, from the seed corpus in
# fuzz/corpus/, with a fixed seed. Pass the number of runs (default 50000). New inputs it finds
# go to a temporary folder: the corpus in the repository stays as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=${1:-50000}
WRENLOOP_WITH_FUZZ=1 "$here/setup.sh"
"$here/build.sh" fuzz
cd "$here/.."
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# -close_fd_mask=2: the loader logs every damaged file it meets; libFuzzer keeps its own report.
build/fuzz/preference_loader_fuzz -runs="$runs" -seed=1 -close_fd_mask=2 -dict=fuzz/preference_loader.dict \
  "$found" fuzz/corpus/preference_loader
