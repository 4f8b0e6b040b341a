#!/usr/bin/env bash
# Checks that every include in src/ goes along an allowed arrow of the folder graph. The
# arrows are written once, in docs/architecture.md, in the block fenced as ```arrows: one
# line "folder: folders it may include" (several lines for one folder add up, "#" starts a
# note). A folder always includes itself. A line naming one file instead of a folder
# ("snake/snake.cpp: match  # why") is an exception for that file alone. Fails, printing why:
#   - an include against the arrows (file:line), or one that climbs out with "../";
#   - an include of another folder's internal/ folder (it is its top folder's own);
#   - a folder of src/ with no line of its own, or an arrow to a folder src/ does not have;
#   - an arrow no include uses (an exception too), so the block says what the code does;
#   - arrows that run in a circle: the folders must form layers, each building on those below.
# The build reads the same block (--graph prints it) and compiles each folder seeing only
# the folders it may include, so a back-include fails to compile too.
#
#   bash scripts/check_includes.sh [ROOT]           # ROOT holds docs/ and src/; default: this repo
#   bash scripts/check_includes.sh --graph [ROOT]   # prints "from: to to ..." per folder or file
set -euo pipefail
mode=check
if [[ "${1:-}" == --graph ]]; then
  mode=graph
  shift
fi
root=${1:-"$(dirname "$0")/.."}
doc="$root/docs/architecture.md"
if [[ ! -f "$doc" || ! -d "$root/src" ]]; then
  echo "check_includes: no $doc or no $root/src" >&2
  exit 2
fi
root="$(cd "$root" && pwd)"
doc="$root/docs/architecture.md"
cd "$root/src"
folders=$(find . -mindepth 1 -maxdepth 1 -type d | sed 's#^\./##' | sort | tr '\n' ' ')
files=$(find . -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) | sed 's#^\./##' | sort)
if [[ "$mode" == graph ]]; then files=/dev/null; fi
# shellcheck disable=SC2086  # the file list is split on purpose (paths have no spaces)
awk -v doc="$doc" -v folders="$folders" -v mode="$mode" '
  function arrowName(from, to) { return from " -> " to }
  # Depth-first walk of the folder arrows; a folder met again while still on the path closes
  # a circle, printed from where it starts.
  function visit(node,    i, next_, k, circle) {
    state[node] = 1
    stack[++depth] = node
    for (i = 1; i <= outCount[node]; ++i) {
      next_ = out[node, i]
      if (state[next_] == 1) {
        circle = next_
        for (k = depth; k >= 1 && stack[k] != next_; --k) circle = stack[k] " -> " circle
        circle = next_ " -> " circle
        if (!(circle in circlesSeen)) print "docs/architecture.md: the arrows run in a circle: " circle
        circlesSeen[circle] = 1
        failed = 1
      } else if (state[next_] == 0) {
        visit(next_)
      }
    }
    --depth
    state[node] = 2
  }
  BEGIN {
    n = split(folders, f, " ")
    for (i = 1; i <= n; ++i) known[f[i]] = 1
    inBlock = 0
    while ((getline line < doc) > 0) {
      if (!inBlock && line ~ /^```arrows[ \t]*$/) { inBlock = 1; continue }
      if (!inBlock) continue
      if (line ~ /^```/) break
      sub(/#.*/, "", line)
      if (line !~ /:/) continue
      from = line; sub(/:.*/, "", from); gsub(/[ \t]/, "", from)
      to = line; sub(/^[^:]*:/, "", to)
      ++arrows
      if (!(from in declared)) order[++froms] = from
      declared[from] = 1
      isFile = from ~ /\//
      top = from; sub(/\/.*/, "", top)
      if (!(top in known) || (isFile && system("test -f \"" from "\"") != 0)) {
        print "docs/architecture.md: arrows from " from ", which src/ does not have"
        failed = 1
      }
      m = split(to, t, /[ \t,]+/)
      for (j = 1; j <= m; ++j) {
        if (t[j] == "" || (from, t[j]) in allowed) continue
        if (!(t[j] in known) || t[j] == top) {
          print "docs/architecture.md: the arrow " arrowName(from, t[j]) " leads to no other folder of src/"
          failed = 1
          continue
        }
        allowed[from, t[j]] = 1
        arrowList[++arrowCount] = from SUBSEP t[j]
        targets[from] = targets[from] " " t[j]
        if (!isFile) out[from, ++outCount[from]] = t[j]
      }
    }
    if (arrows == 0) {
      print "check_includes: " doc " has no ```arrows block" > "/dev/stderr"
      failed = 2
      exit
    }
    if (mode == "graph") {
      for (i = 1; i <= froms; ++i) print order[i] ":" targets[order[i]]
      exit
    }
    for (i = 1; i <= n; ++i) if (state[f[i]] == 0) visit(f[i])
  }
  FNR == 1 {
    folder = FILENAME; sub(/\/.*/, "", folder)
    skip = 0
    if (FILENAME !~ /\// || !(folder in declared)) {
      if (!(folder in reported)) print "src/" FILENAME ": the folder " folder " has no arrows in docs/architecture.md"
      reported[folder] = 1
      failed = 1
      skip = 1
    }
  }
  !skip && /^[ \t]*#[ \t]*include[ \t]*"/ {
    path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
    if (path ~ /(^|\/)\.\.\//) {
      print "src/" FILENAME ":" FNR ": includes \"" path "\", climbing out of its folder (name the folder instead)"
      failed = 1
      next
    }
    if (path !~ /\//) next
    to = path; sub(/\/.*/, "", to)
    if ((to in known) && to != folder && path ~ /\/internal\//) {
      print "src/" FILENAME ":" FNR ": includes \"" path "\", which is internal to " to
      failed = 1
      next
    }
    if (!(to in known) || to == folder) next
    if ((folder, to) in allowed) { used[folder, to] = 1; next }
    if ((FILENAME, to) in allowed) { used[FILENAME, to] = 1; next }
    print "src/" FILENAME ":" FNR ": includes \"" path "\", but " folder " may not include " to " (docs/architecture.md)"
    failed = 1
  }
  END {
    if (mode == "graph" || failed == 2) exit failed
    exceptions = 0
    for (i = 1; i <= arrowCount; ++i) {
      split(arrowList[i], a, SUBSEP)
      if (a[1] ~ /\//) ++exceptions
      if (!(arrowList[i] in used)) {
        print "docs/architecture.md: the arrow " arrowName(a[1], a[2]) " is used by no include (take it out)"
        failed = 1
      }
    }
    if (!failed && exceptions > 0) print "check_includes: " exceptions " file exception(s) to the layers, listed in docs/architecture.md"
    exit failed
  }
' $files
