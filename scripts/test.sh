#!/usr/bin/env bash
# Runs every test: the unit tier (native, under AddressSanitizer and
# UndefinedBehaviorSanitizer), then the Windows tier (the real DLL under Wine
# in Xvfb) and the ABI tier on the 32-bit and the 64-bit build. Sets the
# machine up first.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/session.sh

./scripts/setup.sh

jobs=$(jorvel_jobs)
architectures=(win32 win64)

echo "== unit tier (native, sanitized)"
cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"
ctest --preset native-asan -j "$jobs" 2>&1 | tee build/native-asan/ctest.log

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
    ctest --preset "$arch" 2>&1 | tee "build/$arch/ctest.log" | sed -u "s/^/[$arch] /" &
    pids+=($!)
done
status=0
for i in "${!pids[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "== ${architectures[$i]}: Windows or ABI tier failed" >&2
        status=1
    fi
done

# One closing line for the whole run, from ctest's own summaries.
passed=0
failed=0
logs=(build/native-asan/ctest.log)
for arch in "${architectures[@]}"; do logs+=("build/$arch/ctest.log"); done
for log in "${logs[@]}"; do
    summary=$(grep -E '[0-9]+ tests failed out of [0-9]+' "$log" | tail -n 1 || true)
    if [ -z "$summary" ]; then
        echo "== no ctest summary in $log" >&2
        status=1
        continue
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.* ([0-9]+) tests failed out of.*/\1/' <<<"$summary")
    passed=$((passed + total - bad))
    failed=$((failed + bad))
done
echo "all tiers: $passed passed, $failed failed"
exit $status
