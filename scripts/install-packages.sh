#!/usr/bin/env bash
# Installs the Debian packages of the given lists (default: scripts/apt-packages.txt) that are
# missing.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local wanted missing=()
    wanted=$(cat "$@" | grep -v -e '^#' -e '^[[:space:]]*$')

    for package in $wanted; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done

    # npm fetches the fonts. Some machines carry a Node.js that bundles its own npm and conflicts
    # with Debian's package, so Debian's is only installed where there is none.
    command -v npm >/dev/null 2>&1 || missing+=(nodejs npm)

    if [ ${#missing[@]} -gt 0 ]; then
        echo "==> Installing Debian packages: ${missing[*]}"
        as_root apt-get update -qq
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
}

if [ $# -eq 0 ]; then
    set -- "$root/scripts/apt-packages.txt"
fi
install_packages "$@"
