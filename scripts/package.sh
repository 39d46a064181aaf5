#!/usr/bin/env bash
# Makes the release archives: for each Windows preset this checkout has
# (win32, win64), builds it and lets CPack make JorvelApi-<version>-<arch>.zip
# and its .sha256, then copies both into dist/. Sets the machine up first.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/session.sh

./scripts/setup.sh

presets=$(cmake --list-presets=configure)
rm -rf dist
mkdir -p dist
made=0
for preset in win32 win64; do
    grep -q "\"$preset\"" <<<"$presets" || continue
    echo "== $preset"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(jorvel_jobs)"
    rm -rf "build/$preset/package"
    cpack --config "build/$preset/CPackConfig.cmake"
    cp "build/$preset/package/"*.zip "build/$preset/package/"*.zip.sha256 dist/
    made=$((made + 1))
done
[ "$made" -gt 0 ] || { echo "package.sh: no Windows preset found" >&2; exit 1; }
ls -l dist
