#!/usr/bin/env bash
# The soak: builds JorvelApi.dll and the soak host, and runs the same loop of
# frames, textures, sounds, device losses and controller lists once through
# the DLL and once calling the platform directly, under Wine in an environment
# of its own. It prints the growth of heap, handles and process memory for
# both and fails when the DLL grows more than the direct loop plus the
# tolerance it prints. Sets the machine up first.
#
#   scripts/soak.sh [--frames N] [--preset win32|win64] [soak options...]
#
# N defaults to FRAMES, else 10000. The preset (default win32, or PRESET)
# names both the build and the Wine prefix architecture. Further options go
# to the host: --warmup N, --sample-every N, --trace (every sample), --leak
# (the DLL loop keeps its textures, to see the soak fail).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/session.sh

frames=${FRAMES:-10000}
preset=${PRESET:-win32}
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames=$2; shift 2 ;;
        --preset|--arch) preset=$2; shift 2 ;;
        *) extra+=("$1"); shift ;;
    esac
done
case "$preset" in
    win32|win64) ;;
    *) echo "soak: unknown preset $preset (win32 or win64)" >&2; exit 2 ;;
esac

./scripts/setup.sh

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(jorvel_jobs)" --target soak

wine_session session "$preset"
start=$(date +%s)
status=0
(cd "build/$preset" && wine_run "$session" ./soak.exe --frames "$frames" "${extra[@]}") || status=$?
echo "soak: $preset, $frames frames, $(( $(date +%s) - start )) s in all"
exit $status
