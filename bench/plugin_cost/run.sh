#!/usr/bin/env bash
# Counts the instructions per 128-sample block of Zorbanel and of a pass-through MIDI effect
# made with the same framework, both hosted as VST3, in one run, and reports the ratios:
#   test tone off, 8 note events a block             goal: at most 1.10 x the pass-through
#   test tone on, a note every 30 samples, 16 voices  goal: at most 2.5 x the pass-through
# Instruction counts do not depend on the machine's speed or load.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
blocks=2000

cmake --build "$build_dir" --target Zorbanel_VST3 ZorbanelPassThrough_VST3 plugin_cost >/dev/null

artefacts="$build_dir/Zorbanel_artefacts/Release/VST3"
floor_bundle="$build_dir/bench/plugin_cost/ZorbanelPassThrough_artefacts/Release/VST3/ZorbanelPassThrough.vst3"
host="$build_dir/bench/plugin_cost/plugin_cost_artefacts/Release/plugin_cost"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Instructions of the measured blocks, divided by their number.
per_block() {
    local bundle=$1 scenario=$2 out="$work/callgrind.out"
    HOME="$work" XDG_CONFIG_HOME="$work/config" valgrind --tool=callgrind --collect-atstart=no \
        --callgrind-out-file="$out" "$host" "$bundle" "$scenario" "$blocks" >/dev/null 2>&1
    awk -v blocks="$blocks" '/^(summary|totals):/ { print int($2 / blocks); exit }' "$out"
}

floor=$(per_block "$floor_bundle" walk)
tone_off=$(per_block "$artefacts/Zorbanel.vst3" walk)
tone_on=$(per_block "$artefacts/Zorbanel.vst3" busyTone)

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }

printf '%-52s %12s %8s\n' "instructions per 128-sample block at 48 kHz" "count" "ratio"
printf '%-52s %12d %8s\n' "pass-through MIDI effect, 8 note events" "$floor" "1.000"
printf '%-52s %12d %8s   (goal <= 1.10)\n' "Zorbanel, test tone off, 8 note events" "$tone_off" "$(ratio "$tone_off" "$floor")"
printf '%-52s %12d %8s   (goal <= 2.50)\n' "Zorbanel, test tone on, 16 busy voices" "$tone_on" "$(ratio "$tone_on" "$floor")"
