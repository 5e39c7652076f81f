#!/usr/bin/env bash
# What the package and the tarball hold: every file a user is promised, binaries stripped,
# dependencies computed from the binaries, nothing dpkg would leave behind on removal, and the
# tarball carrying the very same files.
# Usage: check_contents.sh DEB TARBALL TARBALL_FOLDER PACKAGE PRODUCT RENDER_TOOL SCRATCH
set -euo pipefail

deb=$1 tarball=$2 folder=$3 package=$4 product=$5 render_tool=$6 scratch=$7
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch/deb" "$scratch/control" "$scratch/tarball"
dpkg-deb --extract "$deb" "$scratch/deb"
dpkg-deb --control "$deb" "$scratch/control"
tar --extract --gzip --file "$tarball" --directory "$scratch/tarball"

expected=(
    "usr/bin/$package"
    "usr/bin/$render_tool"
    "usr/lib/vst3/$product.vst3/Contents/x86_64-linux/$product.so"
    "usr/lib/lv2/$product.lv2/manifest.ttl"
    "usr/lib/lv2/$product.lv2/dsp.ttl"
    "usr/lib/lv2/$product.lv2/ui.ttl"
    "usr/share/applications/$package.desktop"
    "usr/share/man/man1/$package.1.gz"
    "usr/share/man/man1/$render_tool.1.gz"
    "usr/share/doc/$package/copyright"
    "usr/share/doc/$package/changelog.gz"
)
for size in 16 22 24 32 48 64 128 256 512; do
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$package.png")
done

for path in "${expected[@]}"; do
    [ -f "$scratch/deb/$path" ] || fail "the package lacks /$path"
done

# Hosts load the LV2 binaries the manifest names.
lv2_bundle="$scratch/deb/usr/lib/lv2/$product.lv2"
lv2_binaries=$(grep -o 'lv2:binary <[^>]*>' "$lv2_bundle/manifest.ttl" 2>/dev/null | sed 's/.*<\(.*\)>/\1/' | sort -u || true)
[ -n "$lv2_binaries" ] || fail "the LV2 manifest names no binary"
for binary in $lv2_binaries; do
    [ -f "$lv2_bundle/$binary" ] || fail "the LV2 manifest names $binary, which the package lacks"
done

for program in "$scratch/deb/usr/bin/"*; do
    [ -x "$program" ] || fail "${program#"$scratch/deb"} is not executable"
done

while IFS= read -r -d '' file; do
    description=$(file -b "$file")
    case "$description" in
        *ELF*"not stripped"*|*ELF*"with debug_info"*) fail "${file#"$scratch/deb"} is not stripped: $description" ;;
    esac
done < <(find "$scratch/deb" -type f -print0)

# Only a control file and checksums: no configuration files or scripts, so removing the package
# removes every file it installed and nothing else.
control_files=$(cd "$scratch/control" && ls | tr '\n' ' ')
[ "$control_files" = "control md5sums " ] || fail "control members are '$control_files', expected 'control md5sums '"
outside_usr=$(cd "$scratch/deb" && find . -mindepth 1 -maxdepth 1 ! -name usr)
[ -z "$outside_usr" ] || fail "files outside /usr: $outside_usr"

depends=$(dpkg-deb --field "$deb" Depends)
for library in "libc6 (>= " "libstdc++6 (>= " "libasound2 (>= " "libfreetype6 (>= "; do
    [[ $depends == *"$library"* ]] || fail "Depends lacks '${library}...' as dpkg-shlibdeps writes it: $depends"
done

# The tarball: the package's files under $folder (bin, lib, share), the same bytes, and a note.
(cd "$scratch/deb/usr" && find . -type f -exec sha256sum {} + | sort -k2) > "$scratch/deb.sums"
(cd "$scratch/tarball/$folder" && find . -type f ! -name INSTALL -exec sha256sum {} + | sort -k2) > "$scratch/tarball.sums"
diff -u "$scratch/deb.sums" "$scratch/tarball.sums" > "$scratch/sums.diff" || fail "the tarball's files differ from the package's: $(cat "$scratch/sums.diff")"

note="$scratch/tarball/$folder/INSTALL"
if [ -f "$note" ]; then
    grep -qF "$depends" "$note" || fail "INSTALL does not list the package's dependencies"
    for place in "~/.vst3" "~/.lv2" "/usr/local/"; do
        grep -qF "$place" "$note" || fail "INSTALL does not mention $place"
    done
else
    fail "the tarball has no INSTALL note"
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "The package and the tarball hold everything expected."
