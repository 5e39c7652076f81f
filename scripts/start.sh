#!/usr/bin/env bash
# Sets everything up, installs the plug-ins and starts the Standalone app (the plug-in with
# its test tone as an instrument); on a machine without a display, walks an example phrase.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"
app="$build_dir/Zorbanel_artefacts/Release/Standalone/Zorbanel"

# Without a display the app cannot open its window: the plug-in's main job is shown on a
# bundled phrase instead, through the command-line renderer.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    /usr/bin/python3 "$root/tools/render/example/walk_example.py" \
        "$build_dir/tools/render/zorbanel-render" "$build_dir/example"
    echo
    echo "This machine has no display, so the Standalone app cannot open its window."
    echo "The plug-ins are installed in ~/.vst3 and ~/.lv2; on a desktop, run: $app"
    exit 0
fi

exec "$app"
