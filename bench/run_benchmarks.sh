#!/usr/bin/env bash
# Runs the benchmark programs of a build one after the other, each with its full report, and
# ends with the summary: every ratio of every program with its spread and its target, one line
# each, then one line that counts the targets missed and names them.
#   bench/run_benchmarks.sh build/bench/benchmarks.txt
# The list (one program's path a line) is written by bench/CMakeLists.txt. Each program runs
# its benchmarks in BENCH_ROUNDS rounds (default 5; TRatioReporter.h says how a ratio is taken
# from them). A program that fails is named in the summary, and the script then ends with 1.
set -u
list=${1:?the list of benchmark programs}
if [ ! -f "$list" ]; then
    echo "$list is missing: the build has no benchmarks (is libbenchmark-dev installed?)" >&2
    exit 1
fi
rounds=${BENCH_ROUNDS:-5}
out=$(mktemp)
summary=$(mktemp)
verdicts=$(mktemp)
runtime=
trap 'rm -f "$out" "$summary" "$verdicts"; [ -z "$runtime" ] || rm -rf "$runtime"' EXIT
# Qt wants a private folder for its runtime files and says on every start when there is none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    runtime=$(mktemp -d)
    export XDG_RUNTIME_DIR=$runtime
fi

# How the measured code was built (bench/CMakeLists.txt writes it beside the list). The
# benchmark library is the distribution's package, which calls itself a debug build; it only
# takes the times, and its warning is left out of the reports.
type=$(cat "$(dirname "$list")/build-type.txt" 2>/dev/null)
echo "Measured code: build type ${type:-unknown}; the benchmark library (which only takes the"
echo "times) is the distribution's package. Each program runs its benchmarks in $rounds rounds."

failed=0
while IFS= read -r program; do
    [ -n "$program" ] || continue
    name=$(basename "$program")
    echo "== $name"
    "$program" --rounds="$rounds" --benchmark_min_time=0.2 | tee "$out"
    status=${PIPESTATUS[0]}
    # "ratio <what>: <median>x [<q1>-<q3>] <measured> / <baseline> <n> of <r> rounds
    # (<target>)", as TRatioReporter prints it (colour codes dropped), goes to the summary as
    # its fields, one a tab, laid out at the end when the longest name is known.
    # Each judged target also goes to the verdicts: "<verdict>|<program> <what>".
    awk -v name="$name" -v verdicts="$verdicts" '{ gsub(/\033\[[0-9;]*m/, "") } /^ratio / {
        line = substr($0, 7); i = index(line, ": ")
        what = substr(line, 1, i - 1); rest = substr(line, i + 2)
        if (rest ~ /^not measured/) {
            print name "\t" what "\t" rest
            if (rest ~ /target within/) print "not measured|" name " " what >> verdicts
            next }
        split(rest, f, " "); j = index(rest, "("); target = substr(rest, j + 1, length(rest) - j - 1)
        print name "\t" what "\t" f[1] "\t" f[2] "\t" f[3] " / " f[5] "\t" f[6] "/" f[8] "\t" target
        if (target ~ /^target within/) {
            verdict = target; sub(/^[^:]*: /, "", verdict)
            print verdict "|" name " " what >> verdicts } }' "$out" >> "$summary"
    if [ "$status" != 0 ]; then
        printf "%s\tfailed with exit code %s\n" "$name" "$status" >> "$summary"
        failed=1
    fi
done < "$list"
echo
echo "== Ratios to the baselines of the same run (compare the ratios; the times depend on the"
echo "   machine): the median of the rounds' ratios, their middle half (first to third quartile),"
echo "   and the medians of the two times a ratio divides (measured / baseline, per iteration);"
echo "   rounds: those in which both ran / the ratio's rounds. A target is judged only when the"
echo "   middle half lies wholly on one side of it: \"met\" within it, \"missed\" beyond it."
echo "   \"Spread too wide to judge\": the target lies inside the middle half, the rounds disagree"
echo "   (some met it, some missed it) even after the ratio got up to four times the rounds:"
echo "   neither met nor missed; run again on a quieter machine, or with more rounds (BENCH_ROUNDS)"
# The table, its first two columns as wide as their longest entry (the ratios' names differ
# most). A summary line is a ratio (seven fields), a ratio not measured (three) or a program
# that failed (two).
awk -F'\t' '{ zeile[NR] = $0; if (length($1) > w1) w1 = length($1)
               if (NF >= 3 && length($2) > w2) w2 = length($2) }
     END { if (w1 < 7) w1 = 7; if (w2 < 4) w2 = 4
           spalten = "%-" w1 "s %-" w2 "s"
           printf spalten " %8s %-15s %17s %-7s %s\n", "program", "what", "ratio", "middle half",
               "measured / base", "rounds", "target"
           for (n = 1; n <= NR; n++) {
               k = split(zeile[n], f, "\t")
               if (k >= 7) printf spalten " %8s %-15s %17s %-7s %s\n", f[1], f[2], f[3], f[4],
                   f[5], f[6], f[7]
               else if (k == 3) printf spalten " %s\n", f[1], f[2], f[3]
               else printf "%-" w1 "s %s\n", f[1], f[2] } }' "$summary"
# The count of the targets: those missed, then those left undecided, by name.
awk -F'|' '{ n++ } $1 != "met" { k[$1]++; who[$1] = who[$1] (k[$1] > 1 ? "; " : "") $2 }
     END { printf "Targets missed: %d of %d", k["missed"], n
           if (k["missed"]) printf " (%s)", who["missed"]
           for (v in k) if (v != "missed") printf "; %s: %d (%s)", v, k[v], who[v]
           printf "\n" }' "$verdicts"
exit $failed
