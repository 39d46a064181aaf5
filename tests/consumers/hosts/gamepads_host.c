/*
 * A MinGW host of the virtual game controllers, linked against both import
 * libraries and dinput8's (for the platform's data formats), the module's
 * before dinput8's: it attaches a controller through the module's C
 * interface, hands the module to JorvelApi in place of dinput8.dll and reads
 * back the states it sets. DirectInput8Create linked by name is the
 * platform's whatever the link order; the module's is looked up by name, as
 * the library looks it up. Built once through the CMake package and once by a
 * plain compiler command.
 */
#include <stdio.h>
#include <string.h>

#include <windows.h>
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include "JorvelApi.h"
#include "JorvelVirtualGamepads.h"

#define CHECK(condition) \
    do { \
        if (!(condition)) return __LINE__; \
    } while (0)

static const char kName[] = "Consumer Pad";
enum { kButtons = 12 };

/* A visible, focused top-level window: the library asks for foreground
   cooperation. */
static HWND make_window(void)
{
    WNDCLASSA window_class;
    HWND window;
    MSG message;
    memset(&window_class, 0, sizeof window_class);
    window_class.lpfnWndProc = DefWindowProcA;
    window_class.hInstance = GetModuleHandleA(NULL);
    window_class.lpszClassName = "JorvelGamepadsHost";
    RegisterClassA(&window_class);
    window = CreateWindowExA(0, window_class.lpszClassName, "gamepads host", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                             NULL, NULL, window_class.hInstance, NULL);
    if (window == NULL) return NULL;
    SetForegroundWindow(window);
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    return window;
}

static BOOL CALLBACK count_device(LPCDIDEVICEINSTANCEA device, LPVOID context)
{
    if (strcmp(device->tszInstanceName, kName) == 0) ++*(int*)context;
    return DIENUM_CONTINUE;
}

typedef HRESULT(WINAPI* Factory)(HINSTANCE instance, DWORD version, REFIID iid, LPVOID* object, LPUNKNOWN outer);

/* The module a COM object's methods live in. */
static HMODULE owner_of(void* object)
{
    HMODULE owner = NULL;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       (LPCSTR)((IDirectInput8A*)object)->lpVtbl->Release, &owner);
    return owner;
}

/* DirectInput8Create linked by name is dinput8's; the module's, looked up by
   name, lists the attached controller and answers the version check as the
   platform does. */
static int check_direct_input(HMODULE module)
{
    static const struct {
        DWORD version;
        HRESULT result;
    } versions[] = {
        {0x0801, DIERR_OLDDIRECTINPUTVERSION},
        {0x07FF, DIERR_BETADIRECTINPUTVERSION},
        {0x0700, DIERR_BETADIRECTINPUTVERSION},
        {0, DIERR_NOTINITIALIZED},
    };
    Factory create = (Factory)(void (*)(void))GetProcAddress(module, "DirectInput8Create");
    IDirectInput8A* direct_input = NULL;
    int listed = 0;
    unsigned i;

    CHECK(DirectInput8Create(GetModuleHandleA(NULL), DIRECTINPUT_VERSION, &IID_IDirectInput8A,
                             (void**)&direct_input, NULL) == DI_OK);
    CHECK(owner_of(direct_input) == GetModuleHandleA("dinput8.dll"));
    IDirectInput8_Release(direct_input);

    CHECK(create != NULL);
    for (i = 0; i < sizeof versions / sizeof versions[0]; ++i) {
        direct_input = (IDirectInput8A*)1;
        CHECK(create(GetModuleHandleA(NULL), versions[i].version, &IID_IDirectInput8A, (void**)&direct_input,
                     NULL) == versions[i].result);
        CHECK(direct_input == NULL);
    }
    CHECK(create(GetModuleHandleA(NULL), DIRECTINPUT_VERSION, &IID_IDirectInput8A, (void**)&direct_input, NULL) ==
          DI_OK);
    CHECK(owner_of(direct_input) == module);
    CHECK(IDirectInput8_EnumDevices(direct_input, DI8DEVCLASS_GAMECTRL, count_device, &listed,
                                    DIEDFL_ATTACHEDONLY) == DI_OK);
    CHECK(IDirectInput8_Release(direct_input) == 0);
    CHECK(listed == 1);
    return 0;
}

/* Attach, list, open, set and read back, detach. */
static int check_gamepads(HWND window)
{
    static const struct {
        float x, y;
        uint32_t buttons;
        int32_t read_x, read_y;
    } states[] = {
        {0.0f, 0.0f, 0u, 0, 0},
        {1.0f, -1.0f, 1u << 0, 1000, -1000},
        {-1.0f, 1.0f, 1u << (kButtons - 1), -1000, 1000},
        {0.5f, -0.25f, 0xFFFFFFFFu, 500, -250},
    };
    HMODULE module = GetModuleHandleA("JorvelVirtualGamepads.dll");
    JorvelGamepadManager manager;
    JorvelGamepad gamepad;
    JorvelGamepadDeviceInfo info;
    JorvelGamepadState state;
    int32_t pad;
    unsigned i, k;
    int failed;

    CHECK(module != NULL);
    CHECK(JorvelVirtualGamepads_GetCount() == 0);
    CHECK(JorvelVirtualGamepads_Attach(NULL, kButtons, 0) == JORVEL_VIRTUAL_GAMEPADS_FAILED);
    pad = JorvelVirtualGamepads_Attach(kName, kButtons, 0);
    CHECK(pad >= 0);
    CHECK(JorvelVirtualGamepads_GetCount() == 1);

    failed = check_direct_input(module);
    if (failed) return failed;

    manager = Jorvel_GamepadManager_New();
    CHECK(Jorvel_GamepadManager_Initialize(manager, module, GetModuleHandleA(NULL)) == 0);
    CHECK(Jorvel_GamepadManager_GetDeviceCount(manager) == 1);
    Jorvel_GamepadManager_GetDeviceInfo(manager, 0, &info);
    CHECK(strcmp(info.instanceName, kName) == 0);

    gamepad = Jorvel_Gamepad_New();
    CHECK(Jorvel_Gamepad_Initialize(gamepad, window, manager, NULL) == JORVEL_E_FAIL);
    CHECK(Jorvel_Gamepad_Initialize(gamepad, window, manager, &info.instanceGuid) == 0);
    CHECK(Jorvel_Gamepad_GetButtonCount(gamepad) == kButtons);

    for (i = 0; i < sizeof states / sizeof states[0]; ++i) {
        CHECK(JorvelVirtualGamepads_SetState(pad, states[i].x, states[i].y, states[i].buttons) == 1);
        memset(&state, 0x55, sizeof state);
        CHECK(Jorvel_Gamepad_GetState(gamepad, &state) == 0);
        CHECK(state.x == states[i].read_x && state.y == states[i].read_y);
        for (k = 0; k < 16; ++k) {
            const int pressed = k < kButtons && (states[i].buttons >> k & 1u) != 0;
            CHECK(state.buttons[k] == (pressed ? 0x80 : 0));
        }
    }

    /* Unplugged while open: a failure and a zeroed state. */
    CHECK(JorvelVirtualGamepads_Detach(pad) == 1);
    CHECK(JorvelVirtualGamepads_GetCount() == 0);
    memset(&state, 0x55, sizeof state);
    CHECK(Jorvel_Gamepad_GetState(gamepad, &state) < 0);
    for (k = 0; k < sizeof state; ++k) CHECK(((const unsigned char*)&state)[k] == 0);

    Jorvel_Gamepad_Delete(gamepad);
    Jorvel_GamepadManager_Delete(manager);
    return 0;
}

int main(void)
{
    HWND window = make_window();
    int failed;
    if (window == NULL) {
        printf("FAIL: no window (%lu)\n", GetLastError());
        return 1;
    }
    failed = check_gamepads(window);
    DestroyWindow(window);
    if (failed) {
        printf("FAIL: the check at gamepads_host.c:%d\n", failed);
        return 1;
    }
    printf("JorvelApi %s over JorvelVirtualGamepads.dll: listed, opened, states read back\n", JORVEL_VERSION_STRING);
    return 0;
}
