#!/usr/bin/env bash
# Builds the Free Pascal probe for win32 or win64 with Debian's fpc.
#   build.sh OUTPUT.exe win32|win64 WORKDIR
# Debian ships Free Pascal's sources but no Windows run-time units: the ones
# the probe needs (system, sysinit, objpas, fpintres) are built from
# fpc-source once and cached in ${XDG_CACHE_HOME:-~/.cache}/jorvel, where the
# next build finds them. For win32 a cross compiler comes first, from the
# compiler's own sources (x86-64 Linux to i386).
set -euo pipefail

output=$(realpath -m "$1")
arch=$2
work=$(realpath -m "$3")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../../.." && pwd)
version=$(ppcx64 -iV)
source=/usr/share/fpcsrc/$version
messages=/usr/lib/x86_64-linux-gnu/fpc/$version/msg/errore.msg
cache=${XDG_CACHE_HOME:-$HOME/.cache}/jorvel/fpc-$version
[ -d "$source/rtl" ] || { echo "no Free Pascal sources in $source (scripts/setup.sh installs fpc-source)" >&2; exit 1; }

# The cross compiler to i386, built with Debian's x86-64 compiler.
cross_compiler() {
    local dir=$cache/ppcross386
    if [ ! -x "$dir/ppcross386" ]; then
        rm -rf "$dir.tmp"
        mkdir -p "$dir.tmp/msg" "$dir.tmp/obj" "$dir.tmp/compiler"
        ppcx64 -FE"$dir.tmp" -FU"$dir.tmp/obj" "$source/compiler/utils/msg2inc.pp" >"$dir.tmp/log" 2>&1
        (cd "$dir.tmp/msg" && "$dir.tmp/msg2inc" "$messages" msg msg >>"$dir.tmp/log" 2>&1)
        (cd "$source/compiler" && ppcx64 -dI386 -Sg -O2 -Fi"$dir.tmp/msg" -Fui386 -Fux86 -Fusystems -Fii386 -Fix86 -Fi. \
            -FU"$dir.tmp/compiler" -o"$dir.tmp/ppcross386" pp.pas >>"$dir.tmp/log" 2>&1) ||
            { cat "$dir.tmp/log" >&2; exit 1; }
        rm -rf "$dir" && mv "$dir.tmp" "$dir"
    fi
    echo "$dir/ppcross386"
}

case "$arch" in
    win32) compiler=$(cross_compiler); target=(-Twin32); cpu=i386; init=sysinitpas.pp ;;
    win64) compiler=ppcx64; target=(-Twin64 -Px86_64); cpu=x86_64; init=sysinit.pp ;;
    *) echo "unknown architecture $arch" >&2; exit 1 ;;
esac

units=$cache/units-$arch
if [ ! -f "$units/fpintres.ppu" ]; then
    rm -rf "$units.tmp"
    mkdir -p "$units.tmp"
    (cd "$source/rtl/$arch" &&
        for unit in system.pp "$init" ../objpas/objpas.pp ../inc/fpintres.pp; do
            "$compiler" "${target[@]}" -n -Sg -O2 -Ur -FE"$units.tmp" -FU"$units.tmp" -Fu"$units.tmp" -Fi../inc \
                -Fi../$cpu -Fi../win -Fi. -Fi../objpas "$unit" >>"$units.tmp/log" 2>&1 ||
                { cat "$units.tmp/log" >&2; exit 1; }
        done)
    rm -rf "$units" && mv "$units.tmp" "$units"
fi

# The default floating-point settings: no option touches them.
mkdir -p "$work"
"$compiler" "${target[@]}" -n -O2 -vw -Sew -Fu"$units" -Fu"$root/bindings/pascal" -FU"$work" -o"$output" \
    "$here/probe.pas"
