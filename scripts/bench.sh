#!/usr/bin/env bash
# Benchmarks: builds them with the DLL and runs each under Wine in an
# environment of its own, for the 32-bit and the 64-bit DLL. They print what
# they measure and never fail on a time.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/session.sh

./scripts/setup.sh

for arch in win32 win64; do
    cmake --preset "$arch" >/dev/null
    cmake --build --preset "$arch" -j "$(jorvel_jobs)" --target graphics_bench sound_bench
    wine_session session "$arch"
    for bench in graphics_bench sound_bench; do
        echo "== $arch $bench"
        wine_run "$session" "build/$arch/$bench.exe"
    done
    wine_end "$session"
done

# The picture: the median frame time against the number of sprites, through
# the 32-bit DLL, directly, through d3dx9's ID3DXSprite and one draw call per
# sprite, drawn into docs/bench.png.
cmake --build --preset win32 -j "$(jorvel_jobs)" --target sprite_sweep_bench
echo "== sprite_sweep_bench (win32)"
wine_session session win32
sweep=$(mktemp "${TMPDIR:-/tmp}/jorvel-sweep.XXXXXX")
trap 'rm -f "$sweep"; jorvel_end_sessions' EXIT
wine_run "$session" build/win32/sprite_sweep_bench.exe | tee "$sweep"
wine_end "$session"
machine="$(nproc)-core $(uname -m | tr _ -), Debian $(cat /etc/debian_version), $(wine --version | cut -d' ' -f1), Mesa llvmpipe under Xvfb; 32-bit DLL"
gnuplot -e "data='$sweep'; out='docs/bench.png'; machine='$machine'" bench/sprite_sweep.gp
echo "wrote docs/bench.png"
