#!/usr/bin/env bash
# Cross-builds Zorbanel for 64-bit Windows with MinGW-w64 into build-windows/: the VST3 bundle,
# the Standalone app Zorbanel.exe, zorbanel-render.exe and the Windows test programs, and writes
# the Windows release (zip and installer) into dist/. Installs what it needs from Debian first.
# Safe to run again: it only installs what is missing and builds what changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_WINDOWS_BUILD_DIR:-$root/build-windows}"
libraries="$build_dir/image-libraries"

"$root/scripts/install-packages.sh" "$root/scripts/apt-packages.txt" "$root/scripts/apt-packages-test.txt" \
    "$root/scripts/apt-packages-windows.txt"
"$root/scripts/install-fonts.sh"
"$root/scripts/build-windows-libraries.sh" "$libraries"

# The framework's code generator (juceaide) is Debian's native one; everything else is built
# for Windows. Link-time optimisation stays off: MinGW's linker plug-in would double the link.
echo "==> Building for Windows in $build_dir"
cmake -S "$root" -B "$build_dir" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchains/mingw-w64-x86_64.cmake" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    -DCMAKE_BUILD_TYPE=Release -DZORBANEL_LTO=OFF -DZORBANEL_BENCHMARKS=OFF \
    -DZORBANEL_WINDOWS_LIBRARIES="$libraries" -DZORBANEL_DIST_DIR="$root/dist"
cmake --build "$build_dir" --parallel "$(nproc)" --target all dist
