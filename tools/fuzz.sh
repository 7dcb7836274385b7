#!/usr/bin/env bash
# Builds the fuzzers (clang, AddressSanitizer and UndefinedBehaviorSanitizer, build-fuzz/) and runs
# each for SECONDS (default 60), as many at once as there are cores (PLANOREX_FUZZ_JOBS to change).
# Seeds: fuzz/corpus/<target>/ and the third-party files of ../shared/testdata (read in place);
# what a run adds is kept in build-fuzz/fuzz-corpus/<target>/, findings in build-fuzz/fuzz-findings/.
# A finding listed in fuzz/known_findings.txt is reported and does not fail the run; any other does.
# Usage: tools/fuzz.sh [SECONDS]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
build="${PLANOREX_FUZZ_BUILD:-$here/build-fuzz}"
jobs="${PLANOREX_FUZZ_JOBS:-$(nproc)}"
testdata="$here/../shared/testdata"
if [ ! -d "$testdata" ] && [ -n "${PLANOREX_TESTDATA:-}" ]; then
    testdata="$PLANOREX_TESTDATA"
fi

if [ "${PLANOREX_SKIP_DEPS:-}" != 1 ]; then
    bash "$here/tools/install-deps.sh"
fi
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DPLANOREX_FUZZ=ON -DPLANOREX_LTO=OFF -DPLANOREX_BENCH=OFF -DPLANOREX_WITH_QT=OFF >/dev/null
fi
cmake --build "$build" -j"$jobs" --target fuzzers >/dev/null

fuzzers=(drawing program_source program_compiled texts font dxf hpgl slide bmp)
declare -A thirdParty=([dxf]=dxf [hpgl]=hpgl [slide]=sld)
logs="$build/fuzz-logs"
mkdir -p "$logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"

# The signature of a finding: the fuzzer, the sanitizer's summary and the first frame in the program's
# own code.
signature() {
    local name="$1" log="$2"
    local summary frame
    summary="$(grep -m1 -E '^SUMMARY:' "$log" || true)"
    frame="$(grep -E '^ +#[0-9]+ ' "$log" | grep -v -E '/fuzz/|/usr/' | grep -m1 -o -E '[a-z_]+/[a-z_0-9]+\.(cpp|h):[0-9]+' || true)"
    echo "$name | $summary | $frame"
}

# Runs one fuzzer until its time is used up; after a known finding it starts again.
run_one() {
    local name="$1"
    local exe="$build/fuzz/${name}_fuzzer"
    local work="$build/fuzz-corpus/$name"
    local findings="$build/fuzz-findings/$name"
    local report="$logs/$name.report"
    mkdir -p "$work" "$findings"
    : >"$report"
    local seeds=("$here/fuzz/corpus/$name")
    if [ -n "${thirdParty[$name]:-}" ] && [ -d "$testdata/${thirdParty[$name]}" ]; then
        seeds+=("$testdata/${thirdParty[$name]}")
    fi
    local start now left runs=0 round=0
    start=$(date +%s)
    while :; do
        now=$(date +%s)
        left=$((seconds - (now - start)))
        if [ "$left" -le 0 ] || [ "$round" -ge 20 ]; then
            break
        fi
        round=$((round + 1))
        local log="$logs/$name.$round.log"
        local status=0
        "$exe" -max_total_time="$left" -timeout=25 -rss_limit_mb=2560 -max_len=65536 -print_final_stats=1 \
            -artifact_prefix="$findings/" "$work" "${seeds[@]}" >"$log" 2>&1 || status=$?
        local executed
        executed="$(grep -m1 -o -E 'stat::number_of_executed_units: [0-9]+' "$log" | grep -o -E '[0-9]+$' || true)"
        if [ -z "$executed" ]; then
            executed="$(grep -o -E '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
        fi
        runs=$((runs + ${executed:-0}))
        if [ "$status" = 0 ]; then
            break
        fi
        local sig
        sig="$(signature "$name" "$log")"
        local known
        known="$( (grep -v -E '^(#|$)' "$here/fuzz/known_findings.txt" || true) | while IFS=$'\t' read -r pattern note; do
            if echo "$sig" | grep -q -E -- "$pattern"; then
                echo "$note"
                break
            fi
        done)"
        local unit
        unit="$(grep -m1 -o -E 'Test unit written to [^ ]+' "$log" | sed 's/Test unit written to //' || true)"
        if [ -n "$known" ]; then
            echo "known	$sig	$unit	$known" >>"$report"
        else
            echo "new	$sig	$unit	$log" >>"$report"
            break
        fi
    done
    now=$(date +%s)
    echo "$runs $((now - start))" >"$logs/$name.figures"
}

running=0
for name in "${fuzzers[@]}"; do
    run_one "$name" &
    running=$((running + 1))
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
done
wait

failed=0
printf '%-18s %12s %8s %10s  %s\n' fuzzer inputs seconds inputs/s findings
for name in "${fuzzers[@]}"; do
    read -r runs took <"$logs/$name.figures"
    new=$(grep -c '^new' "$logs/$name.report" || true)
    known=$(grep -c '^known' "$logs/$name.report" || true)
    rate=$((took > 0 ? runs / took : runs))
    printf '%-18s %12s %8s %10s  %s new, %s known\n' "$name" "$runs" "$took" "$rate" "$new" "$known"
    if [ "$new" != 0 ]; then
        failed=1
    fi
done
for name in "${fuzzers[@]}"; do
    while IFS=$'\t' read -r kind sig unit note; do
        echo "$name: $kind finding: $sig"
        echo "    input: $unit"
        echo "    $note"
    done <"$logs/$name.report"
done
exit "$failed"
