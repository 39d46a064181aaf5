/*
 * JorvelVirtualGamepads: a DirectInput 8 module of scripted game controllers,
 * for hosts' tests and demos on machines without a real one.
 *
 * A host loads JorvelVirtualGamepads.dll and hands its module handle to
 * Jorvel_GamepadManager_Initialize in place of dinput8.dll's. The module
 * exports DirectInput8Create with the platform's own ANSI interfaces
 * (IDirectInput8A, IDirectInputDevice8A), which list and read the controllers
 * attached through the functions below. It knows game controllers only: no
 * keyboard, no mouse, no force feedback, no buffered data.
 *
 * DirectInput8Create is not in the module's import libraries, only in its
 * export table: a host that links dinput8 too (for c_dfDIJoystick, say) gets
 * the platform's DirectInput8Create from it whatever the link order, and
 * reaches the module's with GetProcAddress, or by handing the module to the
 * library. The functions below are in the import libraries.
 *
 * ABI, in short:
 * - C linkage, __cdecl, undecorated names (JorvelVirtualGamepads_<Operation>);
 *   JORVEL_VIRTUAL_GAMEPADS_CALL marks the convention at each declaration.
 * - A controller is named by the index Attach returns: 0 for the first one
 *   attached after the module was loaded, then 1, 2, ... An index is never
 *   given again, also after its controller was detached.
 * - 8-bit booleans are returned as uint8_t (1 or 0); 8-bit arguments are
 *   declared uint8_t and only their low byte is read.
 * - Every function may be called from any thread at any time, also while
 *   another thread reads the controllers through DirectInput: one lock inside
 *   the module orders them. No function waits for anything else.
 * - JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST names every function once, and a
 *   PFN_<name> function-pointer type stands beside each for hosts that look
 *   them up with GetProcAddress.
 *
 * Valid C89 through C17 and C++98 through C++20.
 */
#ifndef JORVEL_VIRTUAL_GAMEPADS_H
#define JORVEL_VIRTUAL_GAMEPADS_H

#include <stdint.h>

#if defined(_WIN32)
#define JORVEL_VIRTUAL_GAMEPADS_CALL __cdecl
#elif defined(__i386__)
#define JORVEL_VIRTUAL_GAMEPADS_CALL __attribute__((cdecl))
#else
#define JORVEL_VIRTUAL_GAMEPADS_CALL
#endif

#if defined(_WIN32) && defined(JORVEL_VIRTUAL_GAMEPADS_BUILDING_DLL)
#define JORVEL_VIRTUAL_GAMEPADS_API __declspec(dllexport)
#elif defined(_WIN32)
#define JORVEL_VIRTUAL_GAMEPADS_API __declspec(dllimport)
#else
#define JORVEL_VIRTUAL_GAMEPADS_API
#endif

#ifdef __cplusplus
#define JORVEL_VIRTUAL_GAMEPADS_EXPORT extern "C" JORVEL_VIRTUAL_GAMEPADS_API
#else
#define JORVEL_VIRTUAL_GAMEPADS_EXPORT JORVEL_VIRTUAL_GAMEPADS_API
#endif

/* What Attach returns when it attaches nothing: a plain int, so that neither
   C nor C++ needs a cast. */
#define JORVEL_VIRTUAL_GAMEPADS_FAILED (-1)
/* A controller has 0 to 32 buttons; button k is bit k of a button mask. */
#define JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS 32u
/* The longest name, in bytes without its terminator: the platform's names
   are MAX_PATH (260) bytes with the terminator. */
#define JORVEL_VIRTUAL_GAMEPADS_MAX_NAME 259u
/* The raw axis range, the one a DirectInput controller reports until the
   host sets another with DIPROP_RANGE. */
#define JORVEL_VIRTUAL_GAMEPADS_RAW_MIN 0
#define JORVEL_VIRTUAL_GAMEPADS_RAW_MAX 65535

/*
 * Attaches a controller with two absolute axes (X and Y, centred) and
 * `buttonCount` push buttons (none pressed). It is listed by EnumDevices
 * after the controllers attached before it, as a game pad with this name as
 * its instance name, and can be created by its instance GUID from then on.
 * `polled` (low byte only): nonzero makes it a polled controller, whose
 * capabilities carry DIDC_POLLEDDEVICE and DIDC_POLLEDDATAFORMAT and whose
 * device objects report a new state only after Poll.
 *
 * Returns the controller's index (0 or more), or JORVEL_VIRTUAL_GAMEPADS_FAILED
 * with nothing attached when `name` is null, longer than
 * JORVEL_VIRTUAL_GAMEPADS_MAX_NAME bytes, `buttonCount` is above
 * JORVEL_VIRTUAL_GAMEPADS_MAX_BUTTONS, or there is no memory left.
 */
JORVEL_VIRTUAL_GAMEPADS_EXPORT int32_t JORVEL_VIRTUAL_GAMEPADS_CALL
JorvelVirtualGamepads_Attach(const char* name, uint32_t buttonCount, uint8_t polled);

/*
 * Sets the state of an attached controller: `x` and `y` from -1 (left, up)
 * through 0 (centre) to 1 (right, down), and the pressed buttons as a mask
 * (bit k is button k; bits at or above the controller's button count are
 * ignored). A device object reads the axes scaled into its own range
 * (DIPROP_RANGE; the raw range until one is set), rounded to the nearest
 * value with ties away from the centre, so x and -x read alike on either
 * side of it (-0.5 and 0.5 read -1 and 1 in -1..1); 0 reads the centre, or
 * the lower of the two middle values (32767 in 0..65535); -1 and 1 give the
 * range's ends exactly.
 *
 * Returns 1. Returns 0 and changes nothing when `index` names no attached
 * controller (never given, or detached), or when `x` or `y` is outside -1..1
 * or not a number.
 */
JORVEL_VIRTUAL_GAMEPADS_EXPORT uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL
JorvelVirtualGamepads_SetState(int32_t index, float x, float y, uint32_t buttons);

/*
 * As SetState, with the axes in the raw range JORVEL_VIRTUAL_GAMEPADS_RAW_MIN
 * to JORVEL_VIRTUAL_GAMEPADS_RAW_MAX (0 to 65535, centre 32767.5): what a
 * device object with the default range reads back unchanged.
 *
 * Returns 1. Returns 0 and changes nothing when `index` names no attached
 * controller, or when `x` or `y` is outside the raw range.
 */
JORVEL_VIRTUAL_GAMEPADS_EXPORT uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL
JorvelVirtualGamepads_SetRawState(int32_t index, int32_t x, int32_t y, uint32_t buttons);

/*
 * Detaches a controller, as if it were unplugged: EnumDevices no longer lists
 * it, CreateDevice no longer knows its GUID, GetDeviceStatus answers
 * DI_NOTATTACHED, and device objects already made on it stay valid but answer
 * as Windows does for an unplugged controller: while acquired, every
 * GetDeviceState, GetDeviceData and Poll answers DIERR_INPUTLOST until
 * Acquire answers DIERR_UNPLUGGED, which unacquires the device (reads then
 * answer DIERR_NOTACQUIRED); capabilities lose DIDC_ATTACHED. Its index is
 * not given again.
 *
 * Returns 1. Returns 0 and changes nothing when `index` names no attached
 * controller (never given, or already detached).
 */
JORVEL_VIRTUAL_GAMEPADS_EXPORT uint8_t JORVEL_VIRTUAL_GAMEPADS_CALL
JorvelVirtualGamepads_Detach(int32_t index);

/* The number of controllers attached now (detached ones not counted). */
JORVEL_VIRTUAL_GAMEPADS_EXPORT int32_t JORVEL_VIRTUAL_GAMEPADS_CALL
JorvelVirtualGamepads_GetCount(void);

/* ---- The export list ------------------------------------------------------
 * Every function above once, in the order of the declarations: X(name) for
 * each. DirectInput8Create, the module's other export, is the platform's. */

#define JORVEL_VIRTUAL_GAMEPADS_EXPORT_LIST(X) \
    X(JorvelVirtualGamepads_Attach)            \
    X(JorvelVirtualGamepads_SetState)          \
    X(JorvelVirtualGamepads_SetRawState)       \
    X(JorvelVirtualGamepads_Detach)            \
    X(JorvelVirtualGamepads_GetCount)

/* ---- Function-pointer types ----------------------------------------------
 * PFN_<function>: the type of each function, for hosts that load the module
 * with LoadLibrary and look the functions up with GetProcAddress. */

typedef int32_t(JORVEL_VIRTUAL_GAMEPADS_CALL* PFN_JorvelVirtualGamepads_Attach)(const char* name,
                                                                                 uint32_t buttonCount,
                                                                                 uint8_t polled);
typedef uint8_t(JORVEL_VIRTUAL_GAMEPADS_CALL* PFN_JorvelVirtualGamepads_SetState)(int32_t index, float x, float y,
                                                                                   uint32_t buttons);
typedef uint8_t(JORVEL_VIRTUAL_GAMEPADS_CALL* PFN_JorvelVirtualGamepads_SetRawState)(int32_t index, int32_t x,
                                                                                      int32_t y, uint32_t buttons);
typedef uint8_t(JORVEL_VIRTUAL_GAMEPADS_CALL* PFN_JorvelVirtualGamepads_Detach)(int32_t index);
typedef int32_t(JORVEL_VIRTUAL_GAMEPADS_CALL* PFN_JorvelVirtualGamepads_GetCount)(void);

#endif /* JORVEL_VIRTUAL_GAMEPADS_H */
