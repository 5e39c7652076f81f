#!/usr/bin/env bash
# The Windows zip holds the VST3 bundle as hosts expect it and the install note, and every
# shipped binary imports nothing but Windows' own DLLs: no compiler runtime, no library of ours.
#     check_package.sh ZIP PRODUCT WORK OBJDUMP STAGE
set -euo pipefail

zip=$1 product=$2 work=$3 objdump=$4 stage=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work"
mkdir -p "$work"
(cd "$work" && cmake -E tar xf "$zip")

expected="INSTALL.txt
$product.vst3/Contents/x86_64-win/$product.vst3"
actual=$(cd "$work" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "the zip holds:
$actual
instead of:
$expected"

grep -q $'\r$' "$work/INSTALL.txt" || fail "INSTALL.txt has no Windows line ends"
grep -q 'Common Files\\VST3' "$work/INSTALL.txt" || fail "INSTALL.txt does not say where the bundle goes"

# Windows' own DLLs, which every Windows 10 and 11 has; anything else would have to be shipped.
system_dlls="advapi32 comctl32 comdlg32 dwmapi dxgi gdi32 imm32 kernel32 msvcrt ole32 oleaut32 rpcrt4
shell32 shlwapi user32 uxtheme version wininet winmm winspool ws2_32 wsock32"

check_imports() {
    local binary=$1 dll
    [ -f "$binary" ] || { fail "$binary is missing"; return; }
    "$objdump" -p "$binary" | grep -q 'PE32+' || fail "$(basename "$binary") is not a 64-bit Windows binary"
    while read -r dll; do
        grep -qw "$(echo "${dll%.dll}" | tr '[:upper:]' '[:lower:]')" <<< "$system_dlls" \
            || fail "$(basename "$binary") needs $dll, which Windows does not have"
    done < <("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p')
    echo "$(basename "$binary"): imports $("$objdump" -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '\n' ' ')"
}

check_imports "$work/$product.vst3/Contents/x86_64-win/$product.vst3"
for binary in "$stage"/*.exe; do
    check_imports "$binary"
done

# Stripped: no symbol table left in what ships.
if "$objdump" -t "$work/$product.vst3/Contents/x86_64-win/$product.vst3" | grep -q '^\[ *[0-9]*\]'; then
    fail "the plug-in still carries its symbol table"
fi

[ "$failures" -eq 0 ] || exit 1
echo "The Windows zip and binaries are as shipped"
