#!/usr/bin/env bash
# The soak: builds JorvelApi.dll and the soak host, and runs the same loop of
# frames, textures, sounds, device losses and controller lists once through
# the DLL and once calling the platform directly, under Wine in an environment
# of its own. It prints the growth of heap, handles and process memory for
# both and fails when the DLL grows more than the direct loop plus the
# tolerance it prints. Sets the machine up first. With --debug-dll the DLL
# loop runs beside the debug build of the DLL, under a monitor of
# OutputDebugStringA, and any message it sends fails the soak.
#
#   scripts/soak.sh [--frames N] [--preset win32|win64] [--debug-dll] [soak options...]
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
debug=0
extra=()
while [ $# -gt 0 ]; do
    case "$1" in
        --frames) frames=$2; shift 2 ;;
        --preset|--arch) preset=$2; shift 2 ;;
        --debug-dll) debug=1; shift ;;
        *) extra+=("$1"); shift ;;
    esac
done
case "$preset" in
    win32|win64) ;;
    *) echo "soak: unknown preset $preset (win32 or win64)" >&2; exit 2 ;;
esac

./scripts/setup.sh

cmake --preset "$preset" >/dev/null
if [ "$debug" = 1 ]; then
    cmake --build --preset "$preset" -j "$(jorvel_jobs)" --target jorvel_debug_copy_soak debug_monitor
else
    cmake --build --preset "$preset" -j "$(jorvel_jobs)" --target soak
fi

wine_session session "$preset"
start=$(date +%s)
status=0
if [ "$debug" = 1 ]; then
    # The copy beside the debug DLL, by its full path: the monitor's own
    # folder holds the release build's soak.exe.
    soak=$(wine_path "$(pwd)/build/$preset/debug/soak.exe")
    (cd "build/$preset/debug" &&
        wine_run "$session" ../debug_monitor.exe "$soak" --frames "$frames" "${extra[@]}") || status=$?
else
    (cd "build/$preset" && wine_run "$session" ./soak.exe --frames "$frames" "${extra[@]}") || status=$?
fi
echo "soak: $preset, $frames frames, $(( $(date +%s) - start )) s in all"
exit $status
