#!/usr/bin/env bash
# Runs every call a host makes on the audio thread under LLVM's RealtimeSanitizer, on the release
# build that scripts/test.sh (or scripts/setup.sh --with-tests) made: any allocation, lock or
# system call inside one fails the run. scripts/test.sh runs it after the release suite.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
jobs=$(nproc)

with_display() {
    xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
}

# Copies of the release programs that host the processor, linked with LLVM's RealtimeSanitizer
# runtime (links only, no build): an allocation, lock or system call inside any call a host makes
# on its audio thread stops the run. The render tests run the sanitized copy of the render tool.
# The hosted plug-ins run inside the framework's wrappers, which lock and allocate around our
# code: their reports are collected and sorted, and only our code's fail the run. Of the hosted
# tests only those under the full host traffic run here: each new stack the wrappers report is
# symbolized, minutes over the whole hosted suite. No suppressions file: the sanitizer would
# symbolize every one of the wrappers' thousands of calls to match it, not each stack once.
cmake --build "$build_dir" --parallel "$jobs" --target realtime_sanitizer_programs
(
    rtsan_options="external_symbolizer_path=$(command -v llvm-symbolizer)"
    export RTSAN_OPTIONS="halt_on_error=1:$rtsan_options"
    "$build_dir/tests/realtime/host_traffic_tests_rtsan"
    "$build_dir/tests/processor/processor_tests_rtsan"
    "$build_dir/tests/property/property_tests_rtsan"
    "$build_dir/tests/fuzz/fuzz_process_rtsan" "$root/tests/fuzz/corpus/process"
    ZORBANEL_RENDER_TOOL="$build_dir/tools/render/zorbanel-render_rtsan" "$build_dir/tests/render/render_tests"

    hosted_log="$build_dir/rtsan-hosted.log"
    RTSAN_OPTIONS="halt_on_error=0:$rtsan_options" with_display \
        "$build_dir/tests/host/plugin_host_tests_rtsan" --gtest_filter='*HostedTraffic*' > "$hosted_log" 2>&1 || { tail -n 60 "$hosted_log"; exit 1; }
    "$root/tests/sanitizers/rtsan_hosted.py" "$hosted_log"
)

