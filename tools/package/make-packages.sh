#!/usr/bin/env bash
# Lays the shipped binaries out as installed, strips them, and writes the Debian package and the
# release tarball with Debian's own tools. Run by the build's "dist" target, which sets every
# variable below from the project (tools/package/CMakeLists.txt); nothing here names a version.
set -euo pipefail

for variable in PACKAGE VERSION PRODUCT RENDER_TOOL SOURCE_DATE_EPOCH VST3_BUNDLE LV2_BUNDLE APP RENDER \
                TEMPLATES CHANGELOG ICON_GENERATOR WORK DEB_FILE TARBALL_FILE TARBALL_FOLDER; do
    [ -n "${!variable:-}" ] || { echo "make-packages.sh: $variable is not set" >&2; exit 2; }
done
export SOURCE_DATE_EPOCH

# Debian's layout, which dpkg-shlibdeps and dpkg-gencontrol expect: debian/control and
# debian/changelog, and the package's files as installed under debian/PACKAGE.
source_dir="$WORK"
root="$source_dir/debian/$PACKAGE"
doc="$root/usr/share/doc/$PACKAGE"
man="$root/usr/share/man/man1"

lay_out_files() {
    rm -rf "$WORK"
    mkdir -p "$root/usr/bin" "$root/usr/lib/vst3" "$root/usr/lib/lv2" "$root/usr/share/applications" \
             "$man" "$doc"

    cp -r "$(realpath "$VST3_BUNDLE")" "$root/usr/lib/vst3/"
    cp -r "$(realpath "$LV2_BUNDLE")" "$root/usr/lib/lv2/"
    cp "$APP" "$root/usr/bin/$PACKAGE"
    cp "$RENDER" "$root/usr/bin/$RENDER_TOOL"

    cp "$TEMPLATES/desktop" "$root/usr/share/applications/$PACKAGE.desktop"
    /usr/bin/python3 "$ICON_GENERATOR" --out "$root/usr/share/icons/hicolor" --name "$PACKAGE"

    cp "$TEMPLATES/app.1" "$man/$PACKAGE.1"
    # The tool's manual is made from its own --help, so the two never disagree.
    help2man --no-info --no-discard-stderr --version-string="$VERSION" \
        --name="walk a MIDI file through $PRODUCT without a host" --output="$man/$RENDER_TOOL.1" "$RENDER"

    cp "$TEMPLATES/copyright" "$doc/copyright"
    cp "$CHANGELOG" "$doc/changelog"
    gzip -9n "$man"/*.1 "$doc/changelog"
}

# As Debian's dh_strip does: no symbols and no compiler notes in what is shipped.
strip_binaries() {
    local file
    while IFS= read -r -d '' file; do
        case "$(file -b "$file")" in
            *"ELF"*"shared object"*) strip --remove-section=.comment --remove-section=.note --strip-unneeded "$file" ;;
            *"ELF"*) strip --remove-section=.comment --remove-section=.note "$file" ;;
        esac
    done < <(find "$root" -type f -print0)
}

# dpkg-deb and tar take every time stamp from SOURCE_DATE_EPOCH, so only the modes need setting.
normalise_files() {
    find "$root" -type d -exec chmod 755 {} +
    find "$root" -type f -exec chmod 644 {} +
    chmod 755 "$root/usr/bin/"*
}

build_deb() {
    cp "$TEMPLATES/control" "$source_dir/debian/control"
    cp "$CHANGELOG" "$source_dir/debian/changelog"
    # dpkg-shlibdeps finds the package's root by its DEBIAN folder.
    mkdir -p "$root/DEBIAN"
    (
        cd "$source_dir"
        local binaries
        mapfile -t binaries < <(find "debian/$PACKAGE" -type f \( -name '*.so' -o -path '*/usr/bin/*' \) | sort)
        dpkg-shlibdeps -T"debian/substvars" "${binaries[@]}"
        dpkg-gencontrol -p"$PACKAGE" -P"debian/$PACKAGE" -T"debian/substvars" -f"debian/files"
    )
    (cd "$root" && find usr -type f -print0 | sort -z | xargs -0 md5sum) > "$root/DEBIAN/md5sums"
    chmod 644 "$root/DEBIAN/"*

    mkdir -p "$(dirname "$DEB_FILE")"
    dpkg-deb --root-owner-group -Zxz --build "$root" "$DEB_FILE"
}

# The same files under one folder, for other distributions, with a note on where they go.
build_tarball() {
    local folder="$WORK/tarball/$TARBALL_FOLDER"
    mkdir -p "$folder"
    cp -a "$root/usr/bin" "$root/usr/lib" "$root/usr/share" "$folder/"

    local depends
    depends=$(dpkg-deb --field "$DEB_FILE" Depends)
    sed "s|\${Depends}|$depends|" "$TEMPLATES/INSTALL" > "$folder/INSTALL"
    chmod 644 "$folder/INSTALL"

    tar --create --sort=name --owner=0 --group=0 --numeric-owner --mtime="@$SOURCE_DATE_EPOCH" \
        --directory="$WORK/tarball" "$TARBALL_FOLDER" | gzip -9n > "$TARBALL_FILE.part"
    mv "$TARBALL_FILE.part" "$TARBALL_FILE"
}

lay_out_files
strip_binaries
normalise_files
build_deb
build_tarball
echo "Wrote $DEB_FILE and $TARBALL_FILE"
