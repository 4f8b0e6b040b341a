#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# and runs each a fixed number of times, from its seed corpus in fuzz/corpus/, with a fixed
# seed: the preference loader, then the online protocol's decoders. Pass the number of runs
# (default 50000). New inputs they find go to temporary folders: the corpus in the repository
# stays as it is.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
runs=${1:-50000}
WRENLOOP_WITH_FUZZ=1 "$here/setup.sh"
"$here/build.sh" fuzz
cd "$here/.."
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
mkdir "$found/prefs" "$found/protocol"
# -close_fd_mask=2: the loader logs every damaged file it meets; libFuzzer keeps its own report.
build/fuzz/preference_loader_fuzz -runs="$runs" -seed=1 -close_fd_mask=2 -dict=fuzz/preference_loader.dict \
  "$found/prefs" fuzz/corpus/preference_loader
# Inputs up to a snapshot's worth of bytes (the decoders refuse longer ones before parsing).
build/fuzz/protocol_decoder_fuzz -runs="$runs" -seed=1 -max_len=4096 "$found/protocol" fuzz/corpus/protocol
