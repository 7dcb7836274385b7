#!/usr/bin/env bash
# Builds the fuzzers (clang, AddressSanitizer and UndefinedBehaviorSanitizer, build-fuzz/) and runs
# each for SECONDS (default 60), as many at once as there are cores (PLANOREX_FUZZ_JOBS to change).
# Seeds: fuzz/corpus/<target>/ and the third-party files of ../shared/testdata (read in place);
# what a run adds is kept in build-fuzz/fuzz-corpus/<target>/, findings in build-fuzz/fuzz-findings/.
# A finding listed in fuzz/known_findings.txt is reported and does not fail the run; any other does.
# PLANOREX_FUZZ_RUNS ends each fuzzer after that many inputs if it comes first; PLANOREX_FUZZERS
# (names separated by spaces) runs only those.
# Usage: tools/fuzz.sh [SECONDS] [--build-only]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
buildOnly="${2:-}"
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
if [ "$buildOnly" = --build-only ]; then
    exit 0
fi

read -r -a fuzzers <<<"${PLANOREX_FUZZERS:-drawing program_source program_compiled texts font dxf hpgl slide bmp}"
runLimit=()
if [ -n "${PLANOREX_FUZZ_RUNS:-}" ]; then
    runLimit=(-runs="$PLANOREX_FUZZ_RUNS")
fi
declare -A thirdParty=([dxf]=dxf [hpgl]=hpgl [slide]=sld)
logs="$build/fuzz-logs"
mkdir -p "$logs"
export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=0:detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1}"

# The signature of a finding: the fuzzer, the sanitizer's summary and the first frame in the program's
# own code.
signature() {
    local name="$1" log="$2"
    local summary frame
    summary="$(grep -m1 -E '^SUMMARY:' "$log" | sed 's/ *$//' || true)"
    frame="$(grep -E '^ +#[0-9]+ ' "$log" | grep -v -E '/fuzz/|/usr/' | grep -m1 -o -E '[a-z_]+/[a-z_0-9]+\.(cpp|h):[0-9]+' || true)"
    echo "$name | $summary | $frame"
}

# Runs one fuzzer for its time in a worker process that libFuzzer starts again after each finding, so
# that a known finding does not end the search; then reads every new finding once more to tell what it
# is.
run_one() {
    local name="$1"
    local exe="$build/fuzz/${name}_fuzzer"
    local work="$build/fuzz-corpus/$name"
    local findings="$build/fuzz-findings/$name"
    local report="$logs/$name.report"
    local log="$logs/$name.log"
    mkdir -p "$work" "$findings"
    : >"$report"
    local seeds=("$here/fuzz/corpus/$name")
    if [ -n "${thirdParty[$name]:-}" ] && [ -d "$testdata/${thirdParty[$name]}" ]; then
        seeds+=("$testdata/${thirdParty[$name]}")
    fi
    local stamp="$logs/$name.start"
    : >"$stamp"
    local start now
    start=$(date +%s)
    "$exe" -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -max_total_time="$seconds" "${runLimit[@]}" \
        -timeout=25 -rss_limit_mb=2560 -max_len=65536 -artifact_prefix="$findings/" \
        "$work" "${seeds[@]}" >"$log" 2>&1 || true
    now=$(date +%s)
    local runs
    runs="$(grep -o -E '^#[0-9]+' "$log" | tail -1 | tr -d '#' || true)"
    echo "${runs:-0} $((now - start))" >"$logs/$name.figures"
    local unit
    find "$findings" -type f -newer "$stamp" | sort | while read -r unit; do
        local unitLog="$logs/$name.finding.log"
        "$exe" -timeout=25 -rss_limit_mb=2560 "$unit" >"$unitLog" 2>&1 || true
        local sig known
        sig="$(signature "$name" "$unitLog")"
        known="$( (grep -v -E '^(#|$)' "$here/fuzz/known_findings.txt" || true) | while IFS=$'\t' read -r pattern note; do
            if echo "$sig" | grep -q -E -- "$pattern"; then
                echo "$note"
                break
            fi
        done)"
        if [ -n "$known" ]; then
            echo "known	$sig	$unit	$known" >>"$report"
        else
            echo "new	$sig	$unit	" >>"$report"
        fi
    done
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
# Each kind of finding once, with how often it came and one input that shows it.
for name in "${fuzzers[@]}"; do
    cut -f1,2,4 "$logs/$name.report" | sort | uniq -c | while read -r count kind rest; do
        sig="${rest%%	*}"
        note="${rest#*	}"
        unit="$(grep -F -m1 "$kind	$sig	" "$logs/$name.report" | cut -f3)"
        echo "$name: $count x $kind finding: $sig"
        echo "    input: $unit"
        if [ -n "$note" ] && [ "$note" != "$rest" ]; then
            echo "    $note"
        fi
    done
done
exit "$failed"
