#!/usr/bin/env bash
# Writes the Doxygen groups of the API reference from the area table of docs/architecture.md:
# every table row whose first cell names an area and whose other cells name headers in
# backticks (`QORUtTrace.h`) makes a group of those headers. Headers that do not exist are
# skipped, so the table may name a folder's files loosely.
# Usage: cmake/doc-areas.sh docs/architecture.md > build/docs/areas.dox
set -euo pipefail
cd "$(dirname "$0")/.."
folders=(QORUtilities/ProtectedInterfaces platform/plx/include platform/win32/include)

exists() {
  local folder
  for folder in "${folders[@]}"; do
    [ -f "$folder/$1" ] && return 0
  done
  return 1
}

echo "/** @file areas.dox"
echo " *  The areas of the framework, as docs/architecture.md lists them. */"
number=0
while IFS= read -r line; do
  case "$line" in '|'*) ;; *) continue ;; esac
  area=$(printf '%s' "$line" | awk -F'|' '{ gsub(/^[ *]+|[ *]+$/, "", $2); print $2 }')
  headers=$(printf '%s' "$line" | awk -F'|' '{ $2 = ""; print }' | grep -o '`[A-Za-z0-9_]*\.h`' | tr -d '`' || true)
  [ -n "$area" ] && [ -n "$headers" ] || continue
  number=$((number + 1))
  group="area$number"
  echo "/** @defgroup $group $area */"
  for header in $headers; do
    exists "$header" || continue
    echo "/** @file $header"
    echo " *  @ingroup $group */"
  done
done < "${1:-docs/architecture.md}"
