#!/usr/bin/env bash
# Installs what building and running Zorbanel needs on Debian 12, builds the plug-ins, the app
# and zorbanel-render, and installs the plug-ins into ~/.vst3 and ~/.lv2 and zorbanel-render into
# ~/.local/bin. With --with-tests it also installs the test tools and the test music and builds
# the tests and benchmarks. Safe to run again: it only installs what is missing and builds what
# changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir="${ZORBANEL_BUILD_DIR:-$root/build}"

with_tests=OFF
case "${1:-}" in
    "") ;;
    --with-tests) with_tests=ON ;;
    *) echo "Usage: $0 [--with-tests]" >&2; exit 2 ;;
esac

build() {
    echo "==> Building in $build_dir"
    cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DZORBANEL_TESTS="$with_tests" -DZORBANEL_BENCHMARKS="$with_tests"
    cmake --build "$build_dir" --parallel "$(nproc)"
}

install_plugins() {
    local artefacts="$build_dir/Zorbanel_artefacts/Release"
    mkdir -p "$HOME/.vst3" "$HOME/.lv2"
    rm -rf "$HOME/.vst3/Zorbanel.vst3" "$HOME/.lv2/Zorbanel.lv2"
    cp -r "$artefacts/VST3/Zorbanel.vst3" "$HOME/.vst3/"
    cp -r "$artefacts/LV2/Zorbanel.lv2" "$HOME/.lv2/"
    echo "==> Installed $HOME/.vst3/Zorbanel.vst3 and $HOME/.lv2/Zorbanel.lv2"
}

install_render_tool() {
    mkdir -p "$HOME/.local/bin"
    cp "$build_dir/tools/render/zorbanel-render" "$HOME/.local/bin/zorbanel-render"
    echo "==> Installed $HOME/.local/bin/zorbanel-render"
}

if [ "$with_tests" = ON ]; then
    "$root/scripts/install-packages.sh" "$root/scripts/apt-packages.txt" "$root/scripts/apt-packages-test.txt"
else
    "$root/scripts/install-packages.sh"
fi

"$root/scripts/install-fonts.sh"
if [ "$with_tests" = ON ]; then
    "$root/scripts/install-music.sh"
fi

build
install_plugins
install_render_tool
