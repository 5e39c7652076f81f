#!/usr/bin/env bash
# Strips the Windows binaries into the stage and writes the release zip (the VST3 bundle and an
# install note) and the installer. Run by the Windows build's "dist" target, which sets every
# variable below (tools/package/windows/CMakeLists.txt).
set -euo pipefail

for variable in STRIP MAKENSIS VST3_BINARY APP RENDER STAGE STAGED_VST3 STAGED_APP STAGED_RENDER \
                INSTALL_NOTE NSIS_SCRIPT BUNDLE_NAME ZIP_FILE SETUP_FILE; do
    [ -n "${!variable:-}" ] || { echo "make-windows-packages.sh: $variable is not set" >&2; exit 2; }
done

rm -rf "$STAGE"
mkdir -p "$(dirname "$STAGED_VST3")" "$(dirname "$ZIP_FILE")"
# No symbols and no compiler notes in what is shipped.
"$STRIP" --strip-unneeded --remove-section=.comment -o "$STAGED_VST3" "$VST3_BINARY"
"$STRIP" --strip-all --remove-section=.comment -o "$STAGED_APP" "$APP"
"$STRIP" --strip-all --remove-section=.comment -o "$STAGED_RENDER" "$RENDER"

rm -f "$ZIP_FILE" "$SETUP_FILE"
cp "$INSTALL_NOTE" "$STAGE/INSTALL.txt"
(cd "$STAGE" && cmake -E tar cf "$ZIP_FILE" --format=zip "$BUNDLE_NAME" INSTALL.txt)

"$MAKENSIS" -V2 -NOCD "$NSIS_SCRIPT"
