#!/usr/bin/env bash
# Sets everything up from nothing and runs every test: the suite in the release build, the
# audio thread's calls under RealtimeSanitizer, the suite again under AddressSanitizer and
# UndefinedBehaviorSanitizer, the thread-sharing tests
# under ThreadSanitizer, each fuzz target for a bounded time on its corpus, and the Windows
# build's suites and installer under Wine.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
fuzz_seconds="${ZORBANEL_FUZZ_SECONDS:-20}"
jobs=$(nproc)

# Editor tests need an X display; xvfb-run gives them one whatever the machine has.
with_display() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

# Each stage says how long the run has taken so far, to keep an eye on the CI budget.
stage() {
    echo "==> [$((SECONDS / 60))m$((SECONDS % 60))s] $*"
}

# -O1 with line tables only: the usual sanitizer set-up, readable stacks at half the build time.
# Of the plug-in formats only the VST3 is built: the hosting tests load it, many instances in a row.
sanitizer_build() {
    local dir=$1 sanitizers=$2 fuzzers=$3
    shift 3
    local flags="-O1 -gline-tables-only -DNDEBUG"
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_C_FLAGS_RELWITHDEBINFO="$flags" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
        -DZORBANEL_SANITIZERS="$sanitizers" -DZORBANEL_FUZZERS="$fuzzers" \
        -DZORBANEL_PLUGIN_FORMATS=OFF -DZORBANEL_VST3=ON -DZORBANEL_BENCHMARKS=OFF
    cmake --build "$dir" --parallel "$jobs" --target "$@"
}

"$root/scripts/setup.sh" --with-tests

stage "Debian package, release tarball and the Windows build with its packages (the suites test them)"
"$root/scripts/package.sh"

stage "Test suite (release build)"
with_display ctest --test-dir "$build_dir" --output-on-failure --no-tests=error --parallel "$jobs"

stage "Every call a host makes on the audio thread, under RealtimeSanitizer"
"$root/scripts/realtime-check.sh"

stage "Test suite under AddressSanitizer and UndefinedBehaviorSanitizer"
asan_dir="$root/build-asan"
sanitizer_build "$asan_dir" "address,undefined,fuzzer-no-link" ON all_tests
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizers/lsan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
with_display ctest --test-dir "$asan_dir" --output-on-failure --no-tests=error --parallel "$jobs"

# A fuzzer runs on one core, so the ThreadSanitizer build takes the rest of the machine meanwhile.
tsan_dir="$root/build-tsan"
mkdir -p "$tsan_dir"
(unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; sanitizer_build "$tsan_dir" thread OFF concurrency_tests) > "$tsan_dir/build.log" 2>&1 &
tsan_build=$!
trap 'kill "$tsan_build" 2>/dev/null || true' EXIT

stage "Fuzzing each target for ${fuzz_seconds}s (building the ThreadSanitizer tests meanwhile)"
for fuzzer in "$asan_dir"/tests/fuzz/fuzz_*; do
    name=$(basename "$fuzzer")
    corpus="$root/tests/fuzz/corpus/${name#fuzz_}"
    work="$asan_dir/fuzz-work/$name"
    mkdir -p "$work" "$asan_dir/fuzz-crashes"
    log="$asan_dir/fuzz-work/$name.log"
    # New inputs go to the work folder; a crash leaves its input in fuzz-crashes, to be kept
    # in tests/fuzz/corpus/ as a regression fixture once fixed.
    if ! "$fuzzer" -max_total_time="$fuzz_seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$asan_dir/fuzz-crashes/$name-" -print_final_stats=1 "$work" "$corpus" > "$log" 2>&1; then
        tail -n 60 "$log"
        echo "$name failed; its input is in $asan_dir/fuzz-crashes"
        exit 1
    fi
    echo "$name: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$') inputs"
done
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS

stage "Thread-sharing tests under ThreadSanitizer"
if ! wait "$tsan_build"; then
    tail -n 60 "$tsan_dir/build.log"
    exit 1
fi
# The editor's frames are among the threads, so these need a display too.
export TSAN_OPTIONS="halt_on_error=1"
with_display ctest --test-dir "$tsan_dir" -R "ProcessorThreads|EditorThreads" --output-on-failure --no-tests=error
unset TSAN_OPTIONS

# One test at a time: the Windows suites share the Wine prefix's settings file and Program Files.
stage "Windows suites, the hosted VST3 and the installer, under Wine"
with_display ctest --test-dir "${ZORBANEL_WINDOWS_BUILD_DIR:-$root/build-windows}" --output-on-failure --no-tests=error

stage "All tests passed"
