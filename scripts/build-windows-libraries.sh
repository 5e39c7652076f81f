#!/usr/bin/env bash
# Builds libjpeg and libpng for 64-bit Windows with MinGW-w64, from Debian's own sources, into the
# prefix given as $1. The framework's image code uses the system's libjpeg and libpng in Debian's
# packaging, and Debian packages neither for MinGW. Safe to run again: a finished prefix is kept.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
prefix=${1:?usage: build-windows-libraries.sh PREFIX}
work="$prefix.work"
toolchain="$root/cmake/toolchains/mingw-w64-x86_64.cmake"
jobs=$(nproc)

[ -f "$prefix/lib/libjpeg.a" ] && [ -f "$prefix/lib/libpng16.a" ] && exit 0

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# apt-get source needs Debian's source index, which a default installation leaves out.
sources=/etc/apt/sources.list.d/zorbanel-deb-src.sources
if [ ! -f "$sources" ]; then
    echo "==> Adding Debian's source packages to apt ($sources)"
    as_root tee "$sources" > /dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
    as_root apt-get update -qq
fi

rm -rf "$work"
mkdir -p "$work/src"
# apt checks each file against the signed source index before unpacking it.
(cd "$work/src" && apt-get source -qq libjpeg-turbo libpng1.6 > "$work/source.log" 2>&1) || { cat "$work/source.log"; exit 1; }
jpeg_src=$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
png_src=$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*' | head -n 1)
[ -n "$jpeg_src" ] && [ -n "$png_src" ] || { echo "apt-get source fetched no libjpeg-turbo or libpng1.6"; exit 1; }
echo "==> Building for Windows: $(ls "$work/src"/*.dsc | xargs -n 1 basename | tr '\n' ' ')"

build() {
    local name=$1 src=$2 target=$3
    shift 3
    cmake -S "$src" -B "$work/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -Wno-dev "$@" > "$work/$name.log"
    cmake --build "$work/$name" --parallel "$jobs" --target "$target" >> "$work/$name.log"
}

# The install prefix is given although nothing is installed: libjpeg-turbo's default for Windows
# ("c:/libjpeg-turbo-gcc64") is no absolute path to CMake on Linux, and its configure step fails.
# Static, without the assembly SIMD code (it needs nasm, and the framework only decodes a few
# images); only the libraries, none of the command-line tools.
build jpeg "$jpeg_src" jpeg-static -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
    -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF
build png "$png_src" png_static -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF

mkdir -p "$prefix/include" "$prefix/lib"
cp "$work/jpeg/libjpeg.a" "$work/png/libpng16.a" "$prefix/lib/"
cp "$jpeg_src/jpeglib.h" "$jpeg_src/jmorecfg.h" "$jpeg_src/jerror.h" "$work/jpeg/jconfig.h" \
    "$png_src/png.h" "$png_src/pngconf.h" "$work/png/pnglibconf.h" "$prefix/include/"
# The framework includes jpeglib.h inside a namespace of its own, with its internals, and names
# that namespace's "boolean": it needs jpegint.h beside jpeglib.h, and the typedef in jconfig.h
# whether or not <rpcndr.h> already defined one at global scope.
cp "$jpeg_src/jpegint.h" "$prefix/include/"
python3 - "$prefix/include/jconfig.h" <<'PY'
import re, sys
path = sys.argv[1]
text = open(path).read()
guarded = re.compile(r"#ifndef __RPCNDR_H__[^\n]*\n(typedef unsigned char boolean;)\n#endif\n")
if not guarded.search(text):
    sys.exit("jconfig.h: the guarded boolean typedef was not found")
open(path, "w").write(guarded.sub(r"\1\n", text))
PY
rm -rf "$work"
echo "==> libjpeg and libpng for Windows are in $prefix"
