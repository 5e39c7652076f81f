#!/usr/bin/env bash
# What the open editor's frames cost while Zorbanel walks, in instructions per second of the
# walk, counted by callgrind (editor_frame_cost.cpp says how): independent of the machine's load,
# so it is the measure to choose changes by. bench/editor_cpu/run.sh measures CPU time instead.
#   usage: frame_cost.sh [SECONDS [CONFIG...]]   CONFIG is WIDTH:MODE, e.g. 800:walk
#   ZORBANEL_CALLGRIND_KEEP=<folder> keeps each profile there for callgrind_annotate.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
seconds=${1:-4}
shift || true
configs=("$@")
[[ ${#configs[@]} -gt 0 ]] || configs=(800:idle 800:walk 1200:walk 800:walk-tone-off)

cmake --build "$build_dir" --target editor_frame_cost >/dev/null
program="$build_dir/bench/editor_frame_cost"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-24s %14s %18s\n' "window, mode" "M instr./s" "(X copy, apart)"
for c in "${configs[@]}"; do
    width=${c%%:*} mode=${c#*:}
    out="$work/callgrind.$width.$mode"
    # xvfb-run -a can lose a race for a display with another run starting beside it: try again.
    for attempt in 1 2 3; do
        HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" \
            xvfb-run -a -s "-screen 0 1920x1080x24 -extension MIT-SHM" \
            valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" \
            "$program" "$width" "$mode" "$seconds" >"$work/log" 2>&1 && break
    done
    [[ -s "$out" ]] || { echo "$width, $mode: no profile" >&2; cat "$work/log" >&2; exit 1; }
    # The copy of each frame into the X request, which a shared-memory server (any desktop's)
    # makes nearly free, is counted apart.
    total=$(callgrind_annotate "$out" 2>/dev/null | awk '/PROGRAM TOTALS/ && ! t { gsub(",", "", $1); t = $1 } END { print t }')
    copy=$(callgrind_annotate --inclusive=yes "$out" 2>/dev/null | awk '/:XPutImage / && ! x { gsub(",", "", $1); x = $1 } END { print x }')
    awk -v c="$width, $mode" -v t="$total" -v x="${copy:-0}" -v s="$seconds" \
        'BEGIN { printf "%-24s %14.1f %18.1f\n", c, (t - x) / s / 1e6, x / s / 1e6 }'
    if [[ -n "${ZORBANEL_CALLGRIND_KEEP:-}" ]]; then cp "$out" "$ZORBANEL_CALLGRIND_KEEP/"; fi
done
