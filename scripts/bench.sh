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
