#!/usr/bin/env bash
# Runs the benchmark programs of a build one after the other, each with its full report, and
# ends with the summary: every ratio of every program and its target, one line each.
#   bench/run_benchmarks.sh build/bench/benchmarks.txt
# The list (one program's path a line) is written by bench/CMakeLists.txt. A program that fails
# is named in the summary, and the script then ends with 1.
set -u
list=${1:?the list of benchmark programs}
if [ ! -f "$list" ]; then
    echo "$list is missing: the build has no benchmarks (is libbenchmark-dev installed?)" >&2
    exit 1
fi
out=$(mktemp)
summary=$(mktemp)
trap 'rm -f "$out" "$summary"' EXIT
failed=0
while IFS= read -r program; do
    [ -n "$program" ] || continue
    name=$(basename "$program")
    echo "== $name"
    "$program" | tee "$out"
    status=${PIPESTATUS[0]}
    # "ratio <what>: <value> (<target>)", as TRatioReporter prints it (colour codes dropped).
    awk -v name="$name" '{ gsub(/\033\[[0-9;]*m/, "") } /^ratio / {
        line = substr($0, 7); i = index(line, ": ")
        printf "%-22s %-48s %s\n", name, substr(line, 1, i - 1), substr(line, i + 2) }' \
        "$out" >> "$summary"
    if [ "$status" != 0 ]; then
        printf "%-22s failed with exit code %s\n" "$name" "$status" >> "$summary"
        failed=1
    fi
done < "$list"
echo
echo "== Ratios to the baselines of the same run (compare these, not the times)"
cat "$summary"
exit $failed
