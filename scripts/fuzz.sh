#!/usr/bin/env bash
# Runs every fuzz target for SECONDS each (default 60), one after the other, on a copy of its seed corpus.
#   scripts/fuzz.sh [SECONDS] [BUILD_DIR] [PATTERN]
# PATTERN (an extended regular expression) runs only the targets whose names match it.
# Findings (crash-*, leak-*, timeout-*, oom-*) are kept in BUILD_DIR/fuzz-findings/<target>/; the script ends
# with status 1 when any target found something. Each target's executions are printed at its end.
set -euo pipefail
seconds=${1:-60}
build=${2:-build-fuzz}
pattern=${3:-.}
list="$build/fuzz-targets.txt"
if [[ ! -f $list ]]; then
    echo "fuzz.sh: $list is missing; build the fuzz configuration first (make fuzz)" >&2
    exit 2
fi
# Absolute paths: a target may change its current folder while it runs an input.
build=$(cd "$build" && pwd)
list="$build/fuzz-targets.txt"
failed=0
while read -r name binary corpus; do
    [[ -z $name ]] && continue
    [[ $name =~ $pattern ]] || continue
    work="$build/fuzz-corpus/$name"
    findings="$build/fuzz-findings/$name"
    mkdir -p "$work" "$findings"
    log="$findings/last-run.log"
    seeds=()
    [[ -n ${corpus:-} && -d $corpus ]] && seeds=("$corpus")
    status=0
    "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$findings/" "$work" "${seeds[@]}" >"$log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    if [[ $status -ne 0 ]]; then
        failed=1
        echo "$name: FOUND a fault after ${runs:-?} executions (see $log)"
        grep -m5 -E 'ERROR|SUMMARY|property failed|Test unit written' "$log" || true
    else
        echo "$name: ${runs:-?} executions in ${seconds}s, nothing found"
    fi
done <"$list"
exit $failed
