#!/usr/bin/env bash
# The main job: builds JorvelApi.dll and the sample host and runs the host
# under Wine in a virtual display of its own, for each architecture asked
# (win32, win64; both by default). It leaves output/<arch>/scene.png and
# output/<arch>/sound.wav, and fails when the two architectures' pictures
# differ. Sets the machine up first. With --debug-dll the sample runs beside
# the debug build of the DLL instead, prints how many messages it sent, and
# fails when there was one.
#
#   scripts/run-sample.sh [--debug-dll] [win32|win64]...
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/session.sh

folder=
targets=(sample_host JorvelVirtualGamepads)
if [ "${1:-}" = --debug-dll ]; then
    shift
    folder=debug/
    targets=(jorvel_debug_copy_sample_host jorvel_debug_copy_JorvelVirtualGamepads)
fi
architectures=("$@")
[ $# -gt 0 ] || architectures=(win32 win64)
for arch in "${architectures[@]}"; do
    case "$arch" in
        win32|win64) ;;
        *) echo "run-sample: unknown architecture $arch (win32 or win64)" >&2; exit 2 ;;
    esac
done

./scripts/setup.sh

for arch in "${architectures[@]}"; do
    echo "== $arch"
    cmake --preset "$arch" >/dev/null
    cmake --build --preset "$arch" -j "$(jorvel_jobs)" --target "${targets[@]}"
    mkdir -p "output/$arch"
    output=$(cd "output/$arch" && pwd)
    wine_session session "$arch"
    wine_run "$session" "build/$arch/${folder}sample_host.exe" "$(wine_path "$output")" "${FRAMES:-120}"
    wine_end "$session"
done

if [ -f output/win32/scene.png ] && [ -f output/win64/scene.png ] &&
   [ ${#architectures[@]} -eq 2 ]; then
    # compare prints the number of differing pixels and exits 1 when there are any.
    if differing=$(compare -metric AE output/win32/scene.png output/win64/scene.png null: 2>&1); then
        echo "== the win32 and win64 pictures are identical"
    else
        echo "== the win32 and win64 pictures differ: $differing pixels" >&2
        exit 1
    fi
fi
