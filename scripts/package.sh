#!/usr/bin/env bash
# Builds the optimised release (link-time optimisation, stripped binaries) and writes the Debian
# package and the release tarball into dist/. It uses the same build folder as scripts/setup.sh,
# so after a set-up only the packaging itself is left to do. Then it cross-builds the Windows
# release into dist/ too (scripts/build-windows.sh, which can also run alone).
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"

# The packages are made and checked with tools of the test list (help2man, file, lintian).
"$root/scripts/install-packages.sh" "$root/scripts/apt-packages.txt" "$root/scripts/apt-packages-test.txt"
"$root/scripts/install-fonts.sh"

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORBANEL_LTO=ON \
    -DZORBANEL_DIST_DIR="$root/dist"
cmake --build "$build_dir" --target dist --parallel "$(nproc)"

"$root/scripts/build-windows.sh"
