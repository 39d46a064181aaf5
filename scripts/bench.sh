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
