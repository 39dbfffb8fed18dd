#!/usr/bin/env bash
# Writes the Doxygen groups of the API reference from the area tables of docs/architecture.md
# (tables whose first column is headed "area"): each row names an area, and the headers its
# other cells name in backticks (`QORUtTrace.h`, or `QORUtTrace`) make that area's group. Names
# that are no header are skipped, so a row may also name classes and folders.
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
in_areas=0
while IFS= read -r line; do
  case "$line" in
    '| area |'*) in_areas=1; continue ;;
    '|'*) [ "$in_areas" -eq 1 ] || continue ;;
    *) in_areas=0; continue ;;
  esac
  area=$(printf '%s' "$line" | awk -F'|' '{ gsub(/^[ *]+|[ *]+$/, "", $2); print $2 }')
  headers=$(printf '%s' "$line" | awk -F'|' '{ $2 = ""; print }' | grep -o '`[A-Za-z0-9_]*\(\.h\)\{0,1\}`' | tr -d '`' | sed 's/\.h$//; s/$/.h/' || true)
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
