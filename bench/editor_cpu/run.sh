#!/usr/bin/env bash
# What the open editor adds to a host's process CPU while Zorbanel plays, hosted as VST3 on a
# virtual display: the same host with no editor is the baseline. Each configuration runs
# REPEATS times for SECONDS seconds, interleaved, and the median is kept; CPU time is counted,
# not wall time, but other load on the machine still shows: measure on a quiet machine.
#   idle editor (no notes), 800 wide     goal: at most the framework's floor + 0.2 % of a core
#   walking, tone on, 800 x 414          goal: at most 2 % of a core over no editor
#   walking, tone on, 1200 x 621         goal: at most 3 % of a core over no editor
#   walking, tone off, 800 x 414         goal: at most 1 % of a core over no editor
# The floor, measured in the same run, is the pass-through plug-in of bench/plugin_cost, whose
# editor is a blank window of the same framework, painted once and never again.
#   usage: run.sh [SECONDS [REPEATS]]
# ZORBANEL_VST3_BUNDLE measures another build of the plug-in (an older one, to compare) instead
# of the one this build makes.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
seconds=${1:-8}
repeats=${2:-7}

cmake --build "$build_dir" --target Zorbanel_VST3 ZorbanelPassThrough_VST3 editor_cpu >/dev/null

host="$build_dir/bench/editor_cpu/editor_cpu_artefacts/Release/editor_cpu"
plugin="${ZORBANEL_VST3_BUNDLE:-$build_dir/Zorbanel_artefacts/Release/VST3/Zorbanel.vst3}"
floor="$build_dir/bench/plugin_cost/ZorbanelPassThrough_artefacts/Release/VST3/ZorbanelPassThrough.vst3"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# plug-in, window, mode
configs=("plugin none idle" "floor 800 idle" "plugin 800 idle"
         "plugin none walk" "plugin 800 walk" "plugin 1200 walk"
         "plugin none walk-tone-off" "plugin 800 walk-tone-off")

# One run in a fresh home (no saved settings), on its own virtual display.
measure() {
    local bundle=$plugin
    [[ $1 == floor ]] && bundle=$floor
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" ZORBANEL_VST3_BUNDLE="$bundle" \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$host" "$2" "$3" "$seconds" 2>/dev/null | tail -n 1
}

for ((r = 0; r < repeats; ++r)); do
    for c in "${configs[@]}"; do
        rm -rf "$work/home"
        mkdir -p "$work/home"
        # shellcheck disable=SC2086
        measure $c >>"$work/${c// /_}"
    done
done

median() { sort -g "$work/$1" | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
# CPU milliseconds per second are tenths of a percent of one core.
percent() { awk -v a="$1" 'BEGIN { printf "%.2f", a / 10 }'; }
extra() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%+.2f", (a - b) / 10 }'; }

row() { # label, value, baseline, goal
    printf '%-44s %7s %8s   (goal %s)\n' "$1" "$(percent "$2")" "$(extra "$2" "$3")" "$4"
}

echo "load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg)"
printf 'process CPU, %% of one core (median of %d runs of %d s)  total   over no editor\n' "$repeats" "$seconds"

idle_base=$(median plugin_none_idle)
idle_floor=$(median floor_800_idle)
printf '%-44s %7s\n' "no editor, idle" "$(percent "$idle_base")"
row "framework floor: blank editor 800 wide, idle" "$idle_floor" "$idle_base" "-"
row "editor 800 wide, idle" "$(median plugin_800_idle)" "$idle_base" \
    "<= floor + 0.2 = $(awk -v f="$idle_floor" -v b="$idle_base" 'BEGIN { printf "%+.2f", (f - b) / 10 + 0.2 }')"

walk_base=$(median plugin_none_walk)
printf '%-44s %7s\n' "no editor, walking, tone on" "$(percent "$walk_base")"
row "editor 800 wide, walking, tone on" "$(median plugin_800_walk)" "$walk_base" "<= +2"
row "editor 1200 wide, walking, tone on" "$(median plugin_1200_walk)" "$walk_base" "<= +3"

quiet_base=$(median plugin_none_walk-tone-off)
printf '%-44s %7s\n' "no editor, walking, tone off" "$(percent "$quiet_base")"
row "editor 800 wide, walking, tone off" "$(median plugin_800_walk-tone-off)" "$quiet_base" "<= +1"
