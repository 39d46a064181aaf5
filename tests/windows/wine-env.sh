#!/usr/bin/env bash
# The Windows tier's environment: a private Wine prefix, an X display and an
# audio sink, made in one state folder so that nothing of the user's own Wine,
# X or ALSA set-up is used or touched.
#
#   wine-env.sh setup   STATE [ARCH]   make the prefix, start Xvfb; ARCH is
#                                      win32 (the default) or win64
#   wine-env.sh run     STATE exe ...  run a test host of that architecture in it
#   wine-env.sh cleanup STATE          stop Wine and Xvfb, remove STATE
#
# What a test host finds under `run`:
# - DISPLAY: an Xvfb screen of 1024x768 at 24 bits, with GL through Mesa.
# - The default ALSA device of Wine's sound driver writes everything played
#   into a capture file: raw interleaved signed 16-bit little-endian stereo at
#   48000 Hz, emptied before each run. Its Windows path (Z:\...) is in
#   JORVEL_AUDIO_CAPTURE, its rate and channels in JORVEL_AUDIO_CAPTURE_RATE
#   and JORVEL_AUDIO_CAPTURE_CHANNELS.
# Any step that cannot be done fails the script: the tier never skips.
set -euo pipefail

die() { echo "wine-env: $*" >&2; exit 1; }

[ $# -ge 2 ] || die "usage: $0 setup|run|cleanup STATE [exe args...]"
command=$1
state=$(realpath -m "$2")
shift 2

load_env() {
    [ -f "$state/env" ] || die "no environment in $state (run setup first)"
    # shellcheck disable=SC1091
    . "$state/env"
}

windows_path() { printf 'Z:%s' "${1//\//\\}"; }

setup() {
    local arch=${1:-win32}
    case "$arch" in
        win32|win64) ;;
        *) die "unknown architecture $arch (win32 or win64)" ;;
    esac
    command -v wine >/dev/null || die "wine is not installed (scripts/setup.sh installs it)"
    command -v Xvfb >/dev/null || die "Xvfb is not installed (scripts/setup.sh installs it)"
    [ ! -e "$state" ] || cleanup_quietly
    mkdir -p "$state/home"

    # Xvfb picks a free display itself and reports it, so runs side by side
    # (or a container sharing the host's /tmp) never race for a number.
    exec {displayfd}<> <(:)
    Xvfb -displayfd "$displayfd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$state/xvfb.log" 2>&1 &
    echo $! >"$state/xvfb.pid"
    local display=""
    read -r -t 20 -u "$displayfd" display || true
    exec {displayfd}<&-
    [ -n "$display" ] || { cat "$state/xvfb.log" >&2; die "Xvfb did not start"; }

    local capture="$state/capture.raw"
    cat >"$state/home/.asoundrc" <<EOF
pcm.!default {
    type plug
    slave {
        pcm "jorvel_capture"
        format S16_LE
        rate 48000
        channels 2
    }
}
pcm.jorvel_capture {
    type file
    slave.pcm "null"
    file "$capture"
    format "raw"
}
EOF
    : >"$capture"

    cat >"$state/env" <<EOF
export HOME="$state/home"
export XDG_RUNTIME_DIR="$state/home"
export WINEPREFIX="$state/prefix"
export WINEARCH=$arch
export WINEDEBUG=-all
# No debugger: a host that crashes ends at once with its failure.
export WINEDLLOVERRIDES="winemenubuilder.exe=d;winedbg.exe=d;mscoree=d;mshtml=d"
export DISPLAY=":$display"
export ALSA_CONFIG_PATH=/usr/share/alsa/alsa.conf
export JORVEL_CAPTURE_FILE="$capture"
export JORVEL_AUDIO_CAPTURE="$(windows_path "$capture")"
export JORVEL_AUDIO_CAPTURE_RATE=48000
export JORVEL_AUDIO_CAPTURE_CHANNELS=2
EOF
    load_env
    wineboot --init >"$state/wineboot.log" 2>&1 || { cat "$state/wineboot.log" >&2; die "wineboot failed"; }
    # Wine's sound goes through ALSA, whatever else the machine offers.
    wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f >>"$state/wineboot.log" 2>&1 ||
        die "could not select Wine's ALSA driver"
    # Xvfb has no window manager: with managed windows, every window a host
    # hides or destroys waits two seconds for a withdrawal nobody confirms.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$state/wineboot.log" 2>&1 ||
        die "could not turn off managed windows"
    wineserver -w
    echo "wine-env: prefix $WINEPREFIX, display $DISPLAY, capture $capture"
}

run() {
    [ $# -ge 1 ] || die "run needs a program"
    load_env
    [ -f "$1" ] || die "no such program: $1"
    : >"$JORVEL_CAPTURE_FILE"
    kill -0 "$(cat "$state/xvfb.pid")" 2>/dev/null || die "Xvfb is not running"
    local status=0
    wine "$@" || status=$?
    return $status
}

cleanup_quietly() {
    if [ -f "$state/env" ]; then
        (load_env && wineserver -k) >/dev/null 2>&1 || true
    fi
    if [ -f "$state/xvfb.pid" ]; then
        kill "$(cat "$state/xvfb.pid")" 2>/dev/null || true
    fi
    rm -rf "$state"
}

case "$command" in
    setup) setup "$@" ;;
    run) run "$@" ;;
    cleanup) cleanup_quietly ;;
    *) die "unknown command $command" ;;
esac
