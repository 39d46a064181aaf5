/*
 * A host as MSVC-style toolchains build it: compiled for the MSVC ABI, linked
 * by lld-link against JorvelApi.lib with its defaults (safe exception handlers
 * required on x86). It has no C runtime, so its entry point is its own and its
 * result is the exit code: 0, or the line of the failed check.
 */
#include "checks.h"

int jorvel_host_start(void)
{
    return jorvel_consumer_checks();
}
