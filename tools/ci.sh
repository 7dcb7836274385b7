#!/usr/bin/env bash
# The whole CI run: the normal build and every test (tools/test.sh); the tests once more, built with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/, a finding fails the test); then each
# fuzzer for a short time (tools/fuzz.sh), about FUZZ_SECONDS (default 240) of wall time in all,
# whatever the number of cores. Prints the time each stage took.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc)"
fuzzSeconds="${FUZZ_SECONDS:-240}"
stages=()
stage_start=$(date +%s)
stage_done() {
    local now
    now=$(date +%s)
    stages+=("$1: $((now - stage_start)) s")
    stage_start=$now
}

bash "$here/tools/test.sh"
stage_done "build and tests"

asan="${PLANOREX_ASAN_BUILD:-$here/build-asan}"
cmake -S "$here" -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANOREX_SANITIZE=ON -DPLANOREX_LTO=OFF \
    -DPLANOREX_BENCH=OFF >/dev/null
cmake --build "$asan" -j"$jobs"
stage_done "sanitizer build"
(
    cd "$asan"
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0"
    export UBSAN_OPTIONS="print_stacktrace=1"
    export LSAN_OPTIONS="suppressions=$here/tools/lsan.supp"
    # The window tests type through an X server as a user would; built with the sanitizers on two
    # cores the program can be too slow for their typing, so a failed test runs once more (what a
    # sanitizer finds comes back the second time, and fails the stage).
    ctest --output-on-failure -j"$jobs" --timeout 600 --repeat until-pass:2
)
stage_done "sanitizer tests"

# The fuzzers run as many at once as there are cores; each gets its share of the time.
fuzzers=9
rounds=$(((fuzzers + jobs - 1) / jobs))
perFuzzer=$((fuzzSeconds / rounds))
fuzzBuild="${PLANOREX_FUZZ_BUILD:-$here/build-fuzz}"
PLANOREX_SKIP_DEPS=1 PLANOREX_FUZZ_BUILD="$fuzzBuild" bash "$here/tools/fuzz.sh" "$perFuzzer" --build-only
(cd "$fuzzBuild" && ctest --output-on-failure -j"$jobs" -R '^fuzz\.')
stage_done "fuzzer build and seeds"
PLANOREX_SKIP_DEPS=1 PLANOREX_FUZZ_BUILD="$fuzzBuild" bash "$here/tools/fuzz.sh" "$perFuzzer"
stage_done "fuzzing ($perFuzzer s a fuzzer, $jobs at once)"

printf '%s\n' "${stages[@]}"
