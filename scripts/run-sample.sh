#!/usr/bin/env bash
# The main job: builds JorvelApi.dll and the sample host, and runs the host
# under Wine in a virtual display of its own. It leaves output/scene.png and
# output/sound.wav. Sets the machine up first.
set -euo pipefail
cd "$(dirname "$0")/.."

./scripts/setup.sh

jobs=2
cmake --preset win32 >/dev/null
cmake --build --preset win32 -j "$jobs" --target sample_host JorvelVirtualGamepads

mkdir -p output
output=$(cd output && pwd)
state=$(mktemp -d "${TMPDIR:-/tmp}/jorvel-sample.XXXXXX")
trap 'tests/windows/wine-env.sh cleanup "$state/env" >/dev/null 2>&1 || true; rm -rf "$state"' EXIT
tests/windows/wine-env.sh setup "$state/env"
tests/windows/wine-env.sh run "$state/env" build/win32/sample_host.exe "Z:${output//\//\\}" "${FRAMES:-120}"
