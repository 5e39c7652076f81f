#!/usr/bin/env bash
# Sets everything up, installs the plug-ins and starts the Standalone app (the plug-in with
# its test tone as an instrument).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/setup.sh"

app="${ZORBANEL_BUILD_DIR:-$root/build}/Zorbanel_artefacts/Release/Standalone/Zorbanel"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo
    echo "This machine has no display, so the Standalone app cannot open its window."
    echo "The plug-ins are installed in ~/.vst3 and ~/.lv2; on a desktop, run: $app"
    exit 0
fi

exec "$app"
