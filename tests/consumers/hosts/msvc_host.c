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

/* DirectInput8Create as the platform's header declares it, __stdcall: on x86
   the import library must carry its decorated name. Only the few types it
   needs are spelled out here; this host has no platform headers. */
typedef struct HostGuid {
    unsigned long data1;
    unsigned short data2, data3;
    unsigned char data4[8];
} HostGuid;
typedef struct HostUnknown HostUnknown;
typedef struct HostUnknownMethods {
    long(__stdcall* QueryInterface)(HostUnknown* self, const HostGuid* iid, void** object);
    unsigned long(__stdcall* AddRef)(HostUnknown* self);
    unsigned long(__stdcall* Release)(HostUnknown* self);
} HostUnknownMethods;
struct HostUnknown {
    const HostUnknownMethods* methods;
};
__declspec(dllimport) long __stdcall DirectInput8Create(void* instance, unsigned long version, const HostGuid* iid,
                                                        void** object, HostUnknown* outer);

static const HostGuid kDirectInput8A = {0xBF798030, 0x483A, 0x4DA2, {0xAA, 0x99, 0x5D, 0x64, 0xED, 0x36, 0x97, 0x00}};
#define HOST_OLD_DIRECTINPUT_VERSION ((long)0x8007047E)

/* The linker's symbol at this image's start: its module handle. */
extern char __ImageBase;

static int virtual_gamepads_checks(void)
{
    HostUnknown unwritten;
    HostUnknown* direct_input;
    int32_t pad;

    CHECK(JorvelVirtualGamepads_GetCount() == 0);
    pad = JorvelVirtualGamepads_Attach("MSVC Pad", 4, 0);
    CHECK(pad >= 0);
    CHECK(JorvelVirtualGamepads_GetCount() == 1);
    CHECK(JorvelVirtualGamepads_SetRawState(pad, JORVEL_VIRTUAL_GAMEPADS_RAW_MAX + 1, 0, 0) == 0);
    CHECK(JorvelVirtualGamepads_SetRawState(pad, JORVEL_VIRTUAL_GAMEPADS_RAW_MAX, 0, 1u) == 1);

    /* Every argument reaches the module in its place: an old version is
       refused, the current one makes an object. */
    direct_input = &unwritten;
    CHECK(DirectInput8Create(&__ImageBase, 0x0700, &kDirectInput8A, (void**)&direct_input, 0) ==
          HOST_OLD_DIRECTINPUT_VERSION);
    CHECK(direct_input == 0);
    CHECK(DirectInput8Create(&__ImageBase, 0x0800, &kDirectInput8A, (void**)&direct_input, 0) == 0);
    CHECK(direct_input != 0);
    CHECK(direct_input->methods->AddRef(direct_input) == 2);
    CHECK(direct_input->methods->Release(direct_input) == 1);
    CHECK(direct_input->methods->Release(direct_input) == 0);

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
