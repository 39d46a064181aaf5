#!/usr/bin/env bash
# Benchmarks: builds them with the DLL and runs each under Wine in an
# environment of its own. They print what they measure and never fail on a
# time.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32 -j 2 --target graphics_bench sound_bench

state=$(mktemp -d "${TMPDIR:-/tmp}/jorvel-bench.XXXXXX")
trap 'tests/windows/wine-env.sh cleanup "$state/env" >/dev/null 2>&1 || true; rm -rf "$state"' EXIT
tests/windows/wine-env.sh setup "$state/env"
for bench in graphics_bench sound_bench; do
    echo "== $bench"
    tests/windows/wine-env.sh run "$state/env" "build/win32/$bench.exe"
done

# The picture: the median frame time against the number of sprites, through
# the 32-bit DLL, directly, through d3dx9's ID3DXSprite and one draw call per
# sprite, drawn into docs/bench.png.
cmake --build --preset win32 -j 2 --target sprite_sweep_bench
echo "== sprite_sweep_bench (win32)"
tests/windows/wine-env.sh run "$state/env" build/win32/sprite_sweep_bench.exe | tee "$state/sweep.txt"
machine="$(nproc)-core $(uname -m | tr _ -), Debian $(cat /etc/debian_version), $(wine --version | cut -d' ' -f1), Mesa llvmpipe under Xvfb; 32-bit DLL"
gnuplot -e "data='$state/sweep.txt'; out='docs/bench.png'; machine='$machine'" bench/sprite_sweep.gp
echo "wrote docs/bench.png"
