#!/usr/bin/env bash
# Installs the typefaces the plug-in embeds into resources/fonts/ (gitignored).
# The registry only ships static faces, so each regular/italic face is stored under the
# file name the font table expects for its variable counterpart. Roboto Bold is not embedded:
# only the art generator reads it, for the outlines of labels set in that face.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
pkgs="$root/tools/fonts"
dest="$root/resources/fonts"
modules="$pkgs/node_modules/@expo-google-fonts"

# source path under $modules -> embedded file name
faces=(
    "dm-sans/400Regular/DMSans_400Regular.ttf|DMSans-VariableFont_opsz,wght.ttf"
    "dm-sans/700Bold/DMSans_700Bold.ttf|DMSans-Bold.ttf"
    "dm-sans/400Regular_Italic/DMSans_400Regular_Italic.ttf|DMSans-Italic-VariableFont_opsz,wght.ttf"
    "roboto/400Regular/Roboto_400Regular.ttf|Roboto-VariableFont_wdth,wght.ttf"
    "roboto/700Bold/Roboto_700Bold.ttf|Roboto-Bold.ttf"
)

missing=0
for face in "${faces[@]}"; do
    [[ -f "$modules/${face%%|*}" ]] || missing=1
done

if [[ $missing == 1 ]]; then
    (cd "$pkgs" && npm ci --no-audit --no-fund --loglevel=error)
fi

mkdir -p "$dest"
for face in "${faces[@]}"; do
    src="$modules/${face%%|*}"
    dst="$dest/${face##*|}"
    cmp -s "$src" "$dst" || install -m 644 "$src" "$dst"
done
