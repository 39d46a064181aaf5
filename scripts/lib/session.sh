# Shared by the README's scripts; sourced, not run.
#
# jorvel_jobs          the number of parallel build and test jobs: JOBS when
#                      set, else one per processor
# wine_session VAR ARCH
#                      makes a Wine environment of architecture ARCH (win32 or
#                      win64: a private prefix, an X display, an audio sink;
#                      tests/windows/wine-env.sh) and stores its state folder
#                      in VAR; every session is removed when the script exits
# wine_run STATE EXE [ARGS...]
#                      runs a Windows program in that environment
# wine_end STATE       removes one session before the script exits
# wine_path PATH       prints the Windows path of an absolute Linux path (Z:\...)

jorvel_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
jorvel_wine_env="$jorvel_root/tests/windows/wine-env.sh"
jorvel_sessions=""

jorvel_jobs() {
    if [ -n "${JOBS:-}" ]; then
        echo "$JOBS"
    else
        nproc 2>/dev/null || echo 2
    fi
}

jorvel_end_sessions() {
    [ -n "$jorvel_sessions" ] || return 0
    local env
    for env in "$jorvel_sessions"/*/; do
        [ -d "$env" ] && "$jorvel_wine_env" cleanup "$env" >/dev/null 2>&1
    done
    rm -rf "$jorvel_sessions"
}

wine_session() {
    local var=$1 arch=$2
    if [ -z "$jorvel_sessions" ]; then
        jorvel_sessions=$(mktemp -d "${TMPDIR:-/tmp}/jorvel-wine.XXXXXX")
        trap jorvel_end_sessions EXIT
    fi
    local state
    state=$(mktemp -d "$jorvel_sessions/$arch.XXXXXX")
    "$jorvel_wine_env" setup "$state" "$arch"
    printf -v "$var" '%s' "$state"
}

wine_run() {
    "$jorvel_wine_env" run "$@"
}

wine_end() {
    "$jorvel_wine_env" cleanup "$1" >/dev/null 2>&1 || true
}

wine_path() {
    local path=$1
    printf 'Z:%s' "${path//\//\\}"
}
