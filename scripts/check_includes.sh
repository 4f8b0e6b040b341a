#!/usr/bin/env bash
# Checks that every include in src/ goes along an allowed arrow of the folder graph. The
# arrows are written once, in docs/architecture.md, in the block fenced as ```arrows: one
# line "folder: folders it may include" (several lines for one folder add up, "*" allows
# every folder, "#" starts a note). A folder always includes itself. Prints each forbidden
# include as file:line and fails; so does a folder of src/ that has no line of its own. A
# folder named internal/ is its top folder's own: no other folder includes from it.
#
#   bash scripts/check_includes.sh [ROOT]    # ROOT holds docs/ and src/; default: this repo
set -euo pipefail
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
# shellcheck disable=SC2086  # the file list is split on purpose (paths have no spaces)
awk -v doc="$doc" -v folders="$folders" '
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
      declared[from] = 1
      m = split(to, t, /[ \t,]+/)
      for (j = 1; j <= m; ++j) {
        if (t[j] == "") continue
        if (t[j] == "*") every[from] = 1; else allowed[from, t[j]] = 1
      }
      ++arrows
    }
    if (arrows == 0) {
      print "check_includes: " doc " has no ```arrows block" > "/dev/stderr"
      failed = 2
      exit
    }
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
    if (path !~ /\//) next
    to = path; sub(/\/.*/, "", to)
    if ((to in known) && to != folder && path ~ /\/internal\//) {
      print "src/" FILENAME ":" FNR ": includes \"" path "\", which is internal to " to
      failed = 1
      next
    }
    if (!(to in known) || to == folder || (folder in every) || ((folder, to) in allowed)) next
    print "src/" FILENAME ":" FNR ": includes \"" path "\", but " folder " may not include " to " (docs/architecture.md)"
    failed = 1
  }
  END { exit failed }
' $files
