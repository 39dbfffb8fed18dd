#!/usr/bin/env bash
# Runs the container benchmarks of a build folder and prints, for every library case, its time
# divided by its standard peer's, as "name: ratio" lines (below 1: the library is faster):
# "_vs_map" / "_vs_std_vector" against the optimised standard containers, "_vs_debug_map" /
# "_vs_debug_std_vector" against libstdc++'s checked debug mode.
# Usage: bench/run_benchmarks.sh [build folder, default build/release] [benchmark arguments...]
# QORUT_BENCH_MIN_TIME sets the minimum time per case in seconds (default 0.05).
set -euo pipefail

build="${1:-build/release}"
[ $# -gt 0 ] && shift
min_time="${QORUT_BENCH_MIN_TIME:-0.05}"
library="$build/bench/QORUtContainersBench"
debug="$build/bench/QORUtContainersDebugStdBench"
for program in "$library" "$debug"; do
  if [ ! -x "$program" ]; then
    echo "run_benchmarks.sh: $program is missing; build the release preset first" >&2
    exit 1
  fi
done

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
echo "running $library" >&2
"$library" --benchmark_min_time="$min_time" --benchmark_format=json "$@" > "$results/library.json"
echo "running $debug" >&2
"$debug" --benchmark_min_time="$min_time" --benchmark_format=json "$@" > "$results/debug.json"

# "name real_time" for every case of a JSON report (Google Benchmark writes one field per line).
# A repeated case is taken by its median; its other aggregates are skipped. A case that sets its
# iterations or its own time (the start-up cases) is named without those suffixes.
times() {
  awk -F': ' '
    /^ *"name":/ { name = $2; gsub(/[",]/, "", name) }
    /^ *"real_time":/ {
      value = $2; gsub(/,/, "", value)
      if (name ~ /_(mean|stddev|cv)$/) next
      sub(/\/manual_time$/, "", name)
      sub(/\/iterations:[0-9]+$/, "", name)
      sub(/_median$/, "", name)
      sub(/\/repeats:[0-9]+$/, "", name)
      print name, value
    }
  ' "$1"
}
times "$results/library.json" > "$results/library.txt"
times "$results/debug.json" > "$results/debug.txt"

awk '
  FNR == NR { library[$1] = $2; order[++count] = $1; next }
  { debug[$1] = $2 }
  END {
    printf "%-34s %14s %14s %14s\n", "case (ns per run)", "library", "standard", "debug mode"
    for (i = 1; i <= count; ++i) {
      name = order[i]
      if (name ~ /^tree_/) { peer = "map_" substr(name, 6); label = "map" }
      else if (name ~ /^vector_/) { peer = "stdvector_" substr(name, 8); label = "std_vector" }
      else continue
      printf "%-34s %14.1f %14.1f %14.1f\n", name, library[name], library[peer], debug[peer]
      names[++pairs] = name; peers[pairs] = peer; labels[pairs] = label
    }
    print ""
    for (i = 1; i <= pairs; ++i) {
      name = names[i]; peer = peers[i]
      if (library[peer] > 0) printf "%s_vs_%s: %.2f\n", name, labels[i], library[name] / library[peer] > ratios
      if (debug[peer] > 0) printf "%s_vs_debug_%s: %.2f\n", name, labels[i], library[name] / debug[peer] > ratios
    }
  }
' ratios="$results/ratios.txt" "$results/library.txt" "$results/debug.txt"

# The other comparisons: each line of bench/pairs.txt names an executable, the library's case,
# the peer's case, the ratio's name and, optionally, a factor the ratio is multiplied by (a
# per-element comparison of two sizes); both cases run in the same process.
pairs="$(dirname "$0")/pairs.txt"
declare -A measured=()
# Runs the benchmark executable $1 once per run of this script, whichever lists name it, into
# $results/$1.json and its case times into $results/$1.txt.
measure() {
  local program="$1" executable="$build/bench/$1"
  if [ ! -x "$executable" ]; then
    echo "run_benchmarks.sh: $executable is missing" >&2
    exit 1
  fi
  if [ -z "${measured[$program]:-}" ]; then
    echo "running $executable" >&2
    "$executable" --benchmark_min_time="$min_time" --benchmark_format=json "${@:2}" > "$results/$program.json"
    times "$results/$program.json" > "$results/$program.txt"
    measured[$program]=1
  fi
}
while read -r program ours theirs ratio_name factor; do
  case "$program" in ''|'#'*) continue ;; esac
  measure "$program" "$@"
  awk -v ours="$ours" -v theirs="$theirs" -v label="$ratio_name" -v factor="${factor:-1}" '
    $1 == ours { a = $2 } $1 == theirs { b = $2 }
    END {
      if (a == "" || b == "" || b == 0) { print "missing case for " label > "/dev/stderr"; exit 1 }
      printf "%s: %.2f\n", label, a / b * factor
    }' "$results/$program.txt" >> "$results/ratios.txt"
done < "$pairs"

# Single measurements: each line of bench/measures.txt names an executable, a case, one of the
# case's counters and the name the counter's value is printed under.
measures="$(dirname "$0")/measures.txt"
if [ -f "$measures" ]; then
  while read -r program case_name counter label; do
    case "$program" in ''|'#'*) continue ;; esac
    measure "$program" "$@"
    awk -F': ' -v wanted="$case_name" -v counter="$counter" -v label="$label" '
      /^ *"name":/ { name = $2; gsub(/[",]/, "", name) }
      $1 ~ "^ *\"" counter "\"$" && name == wanted { value = $2; gsub(/,/, "", value) }
      END {
        if (value == "") { print "missing counter for " label > "/dev/stderr"; exit 1 }
        printf "%s: %.1f\n", label, value
      }' "$results/$program.json" >> "$results/ratios.txt"
  done < "$measures"
fi

echo ""
echo "Ratios (library time / peer time; below 1 the library is faster):"
cat "$results/ratios.txt"
