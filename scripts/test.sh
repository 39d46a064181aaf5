#!/usr/bin/env bash
# Runs every test: the unit tier (native, under AddressSanitizer and
# UndefinedBehaviorSanitizer), then the Windows tier (the real DLL under Wine
# in Xvfb) and the ABI tier on the 32-bit build. Sets the machine up first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=$(nproc 2>/dev/null || echo 2)

echo "== unit tier (native, sanitized)"
cmake --preset native-asan
cmake --build --preset native-asan -j "$jobs"
ctest --preset native-asan -j "$jobs"

echo "== Windows and ABI tiers (32-bit DLL under Wine)"
cmake --preset win32
cmake --build --preset win32 -j "$jobs"
ctest --preset win32
