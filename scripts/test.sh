#!/usr/bin/env bash
# Runs every test: the unit tier (native, under AddressSanitizer and
# UndefinedBehaviorSanitizer), then the Windows tier (the real DLL under Wine
# in Xvfb) and the ABI tier on the 32-bit and the 64-bit build. Sets the
# machine up first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)
architectures=(win32 win64)

echo "== unit tier (native, sanitized)"
cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"
ctest --preset native-asan -j "$jobs"

for arch in "${architectures[@]}"; do
    echo "== build $arch"
    cmake --preset "$arch"
    cmake --build --preset "$arch" -j "$jobs"
done

# Each architecture has its own Wine prefix, X display and audio sink, so the
# two runs go side by side; each line is marked with its architecture.
echo "== Windows and ABI tiers (${architectures[*]} under Wine, side by side)"
pids=()
for arch in "${architectures[@]}"; do
    ctest --preset "$arch" 2>&1 | sed -u "s/^/[$arch] /" &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "== ${architectures[$i]}: Windows or ABI tier failed" >&2
        status=1
    fi
done
exit $status
