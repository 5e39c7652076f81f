#!/usr/bin/env bash
# Runs a Windows program under Wine in the given prefix, which the build owns: the tests never
# touch the user's own Wine set-up. The prefix is made on first use, once, whichever test
# comes first.
#     wine.sh PREFIX PROGRAM [ARGUMENTS...]
set -euo pipefail

prefix=$1
shift

export WINEPREFIX="$prefix" WINEARCH=win64
# Fixme notes fill pages; errors stay. No Mono or Gecko: nothing here uses .NET or HTML, and Wine
# would otherwise offer to download them.
export WINEDEBUG="${WINEDEBUG:-fixme-all}" WINEDLLOVERRIDES="mscoree=;mshtml="

mkdir -p "$(dirname "$prefix")"
(
    flock 9
    if [ ! -f "$prefix/system.reg" ]; then
        wineboot --init > /dev/null 2>&1
        wineserver --wait
    fi
) 9> "$prefix.lock"

exec wine "$@"
