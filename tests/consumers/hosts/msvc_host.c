/*
 * A host as MSVC-style toolchains build it: compiled for the MSVC ABI, linked
 * by lld-link against JorvelApi.lib and JorvelVirtualGamepads.lib with its
 * defaults (safe exception handlers required on x86). It has no C runtime, so
 * its entry point is its own and its result is the exit code: 0, the line of
 * the failed check in checks.c, or 1000 and the line in this file.
 */
#include "JorvelVirtualGamepads.h"
#include "checks.h"

#define CHECK(condition) \
    do { \
        if (!(condition)) return 1000 + __LINE__; \
    } while (0)

/* DirectInput8Create is the module's only export left out of its import
   libraries, so that dinput8's wins whatever the link order; the hosts with
   a C runtime look it up by name. This one links the functions. */

static int virtual_gamepads_checks(void)
{
    int32_t pad;

    CHECK(JorvelVirtualGamepads_GetCount() == 0);
    CHECK(JorvelVirtualGamepads_Attach("MSVC Pad", 33, 0) == JORVEL_VIRTUAL_GAMEPADS_FAILED);
    pad = JorvelVirtualGamepads_Attach("MSVC Pad", 4, 0);
    CHECK(pad >= 0);
    CHECK(JorvelVirtualGamepads_GetCount() == 1);
    CHECK(JorvelVirtualGamepads_SetRawState(pad, JORVEL_VIRTUAL_GAMEPADS_RAW_MAX + 1, 0, 0) == 0);
    CHECK(JorvelVirtualGamepads_SetRawState(pad, JORVEL_VIRTUAL_GAMEPADS_RAW_MAX, 0, 1u) == 1);

    CHECK(JorvelVirtualGamepads_Detach(pad) == 1);
    CHECK(JorvelVirtualGamepads_GetCount() == 0);
    return 0;
}

int jorvel_host_start(void)
{
    int failed = jorvel_consumer_checks();
    if (failed) return failed;
    return virtual_gamepads_checks();
}
