#!/usr/bin/env bash
# Benchmarks: builds them with the DLL and runs each under Wine in an
# environment of its own, for the 32-bit and the 64-bit DLL. They print what
# they measure and never fail on a time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

state=$(mktemp -d "${TMPDIR:-/tmp}/jorvel-bench.XXXXXX")
trap 'for env in "$state"/*/; do tests/windows/wine-env.sh cleanup "$env" >/dev/null 2>&1 || true; done; rm -rf "$state"' EXIT

for arch in win32 win64; do
    cmake --preset "$arch" >/dev/null
    cmake --build --preset "$arch" -j 2 --target graphics_bench sound_bench
    tests/windows/wine-env.sh setup "$state/$arch" "$arch"
    for bench in graphics_bench sound_bench; do
        echo "== $arch $bench"
        tests/windows/wine-env.sh run "$state/$arch" "build/$arch/$bench.exe"
    done
    tests/windows/wine-env.sh cleanup "$state/$arch"
done

# The picture: the median frame time against the number of sprites, through
# the 32-bit DLL, directly, through d3dx9's ID3DXSprite and one draw call per
# sprite, drawn into docs/bench.png.
cmake --build --preset win32 -j 2 --target sprite_sweep_bench
echo "== sprite_sweep_bench (win32)"
tests/windows/wine-env.sh setup "$state/sweep" win32
tests/windows/wine-env.sh run "$state/sweep" build/win32/sprite_sweep_bench.exe | tee "$state/sweep.txt"
tests/windows/wine-env.sh cleanup "$state/sweep"
machine="$(nproc)-core $(uname -m | tr _ -), Debian $(cat /etc/debian_version), $(wine --version | cut -d' ' -f1), Mesa llvmpipe under Xvfb; 32-bit DLL"
gnuplot -e "data='$state/sweep.txt'; out='docs/bench.png'; machine='$machine'" bench/sprite_sweep.gp
echo "wrote docs/bench.png"
