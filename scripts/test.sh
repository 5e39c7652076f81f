#!/usr/bin/env bash
# Sets everything up from nothing and runs every test.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"

"$root/scripts/setup.sh"

echo "==> Running the test suite"
# Editor tests need an X display; xvfb-run gives them one whatever the machine has.
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
