#!/usr/bin/env bash
# Installs or uninstalls the Windows release silently under Wine and checks what it left.
#     check_installer.sh install|uninstall WINE PREFIX SETUP PRODUCT COMPANY RENDER_TOOL
set -euo pipefail

action=$1 wine=$2 prefix=$3 setup=$4 product=$5 company=$6 render_tool=$7
drive="$prefix/drive_c"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$wine" "$prefix" "$@"; }

plugin="$drive/Program Files/Common Files/VST3/$product.vst3/Contents/x86_64-win/$product.vst3"
folder="$drive/Program Files/$company/$product"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
settings="$drive/users/Public/Documents/$company/$product/settings.xml"
installed=("$plugin" "$folder/$product.exe" "$folder/$render_tool.exe" "$folder/Uninstall.exe" "$shortcut")
uninstall_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$company $product"

case "$action" in
install)
    run "$setup" /S
    # The installer returns before Wine has written everything out.
    WINEPREFIX="$prefix" wineserver --wait
    for file in "${installed[@]}"; do
        [ -f "$file" ] || fail "not installed: ${file#"$drive"/}"
    done
    run reg query "$uninstall_key" /v DisplayVersion > /dev/null 2>&1 || fail "Windows does not list it under installed programs"
    version=$(run "C:\\Program Files\\$company\\$product\\$render_tool.exe" --version | tr -d '\r')
    [ -n "$version" ] || fail "the installed $render_tool does not run"
    echo "installed $render_tool reports version $version"
    # A settings file of the user's, which uninstalling must leave.
    mkdir -p "$(dirname "$settings")"
    printf '<ZorbanelSettings><WindowSize width="1000"/></ZorbanelSettings>' > "$settings"
    ;;
uninstall)
    run "C:\\Program Files\\$company\\$product\\Uninstall.exe" /S
    # The uninstaller runs on as a copy of itself and returns at once; Wine's server ends with it.
    WINEPREFIX="$prefix" wineserver --wait
    for file in "${installed[@]}"; do
        [ ! -e "$file" ] || fail "left behind: ${file#"$drive"/}"
    done
    [ ! -e "$folder" ] || fail "left behind: ${folder#"$drive"/}"
    [ ! -e "$drive/Program Files/Common Files/VST3/$product.vst3" ] || fail "left behind: the VST3 bundle folder"
    if run reg query "$uninstall_key" > /dev/null 2>&1; then fail "still listed under installed programs"; fi
    [ -f "$settings" ] || fail "the user's settings file was removed"
    rm -f "$settings"
    ;;
*)
    echo "usage: check_installer.sh install|uninstall WINE PREFIX SETUP PRODUCT COMPANY RENDER_TOOL" >&2
    exit 2
    ;;
esac

[ "$failures" -eq 0 ] || exit 1
echo "$action: as expected"
