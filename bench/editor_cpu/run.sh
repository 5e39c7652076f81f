#!/usr/bin/env bash
# What the open editor adds to a host's process CPU while Zorbanel plays, hosted as VST3 on a
# virtual display: the same host with no editor is the baseline. Each configuration runs
# REPEATS times for SECONDS seconds, interleaved, and the median is kept; CPU time is counted,
# not wall time, so other load on the machine matters little.
#   idle editor (no notes)              goal: at most 0.3 % of a core over no editor
#   walking, 800 x 414                  goal: at most 2 % of a core over no editor
#   walking, 1200 x 621                 goal: at most 3 % of a core over no editor
#   usage: run.sh [SECONDS [REPEATS]]
# ZORBANEL_VST3_BUNDLE measures another build of the plug-in (an older one, to compare) instead
# of the one this build makes. Given the pass-through plug-in of bench/plugin_cost (built by its
# run.sh), it measures the framework's own floor: an editor that is painted once and never again.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
seconds=${1:-10}
repeats=${2:-5}

if [[ -n "${ZORBANEL_VST3_BUNDLE:-}" ]]; then
    cmake --build "$build_dir" --target editor_cpu >/dev/null
else
    cmake --build "$build_dir" --target Zorbanel_VST3 editor_cpu >/dev/null
fi

host="$build_dir/bench/editor_cpu/editor_cpu_artefacts/Release/editor_cpu"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

configs=("none idle" "800 idle" "1200 idle" "none walk" "800 walk" "1200 walk")

# One run in a fresh home (no saved settings), on its own virtual display.
measure() {
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
        xvfb-run -a -s "-screen 0 1920x1080x24" "$host" "$1" "$2" "$seconds" 2>/dev/null | tail -n 1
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

printf 'process CPU, %% of one core (median of %d runs of %d s)    total   over no editor\n' "$repeats" "$seconds"
for mode in idle walk; do
    base=$(median "none_$mode")
    printf '%-56s %7s\n' "no editor, $mode" "$(percent "$base")"
    for width in 800 1200; do
        value=$(median "${width}_$mode")
        case "$mode/$width" in
            idle/*) goal=0.3 ;;
            walk/800) goal=2 ;;
            walk/1200) goal=3 ;;
        esac
        printf '%-56s %7s %8s   (goal <= %s)\n' "editor $width wide, $mode" "$(percent "$value")" "$(extra "$value" "$base")" "$goal"
    done
done
