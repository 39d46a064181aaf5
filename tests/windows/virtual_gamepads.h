// What the hosts of JorvelVirtualGamepads.dll share: COM objects in an
// owning holder, the module's DirectInput object as the library reaches it,
// calls with the null pointers a C host can pass, and a fixture whose
// controllers, managers and gamepads are given back at its end. Each host
// links the module's import library before dinput8 (for c_dfDIJoystick).
#pragma once

#define DIRECTINPUT_VERSION 0x0800
#include <windows.h>

#include <initguid.h>  // the host defines the DirectInput GUIDs it uses

#include <dinput.h>

#include <cstring>
#include <vector>

#include "JorvelVirtualGamepads.h"
#include "doctest_main.h"
#include "host.h"

namespace pads {

// Holds one reference to a COM object and gives it back when the holder
// goes, so a failed check leaks nothing.
template <class Interface>
class Com {
public:
    Com() = default;
    explicit Com(Interface* object) : object_(object) {}
    ~Com() { Reset(); }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;

    Interface* operator->() const { return object_; }
    Interface* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // Where a call writes a new object: the one held before is released.
    Interface** Out() {
        Reset();
        return &object_;
    }
    void** OutVoid() { return reinterpret_cast<void**>(Out()); }
    // Releases the object now and returns what Release returned.
    ULONG Release() {
        Interface* object = object_;
        object_ = nullptr;
        return object != nullptr ? object->Release() : 0;
    }
    void Reset() { Release(); }

private:
    Interface* object_ = nullptr;
};

// DirectInput8Create as a C host declares it: the IID by address, so a null
// one can be passed.
using Factory = HRESULT(WINAPI*)(HINSTANCE instance, DWORD version, const IID* iid, void** object, LPUNKNOWN outer);

inline Factory ModuleFactory(HMODULE module) {
    return host::FindFunction<Factory>(module, "DirectInput8Create");
}

// Method `slot` of a COM object called as a C host calls it, with a null
// pointer where the SDK's C++ declaration has a GUID reference.
template <class... Arguments>
HRESULT CallWithNullGuid(void* object, int slot, Arguments... arguments) {
    using Method = HRESULT(STDMETHODCALLTYPE*)(void*, const GUID*, Arguments...);
    Method method = (*reinterpret_cast<Method* const*>(object))[slot];
    return method(object, nullptr, arguments...);
}
inline constexpr int kQueryInterfaceSlot = 0;
inline constexpr int kCreateDeviceSlot = 3;     // IDirectInput8A
inline constexpr int kGetDeviceStatusSlot = 5;  // IDirectInput8A

inline GUID ToGuid(const JorvelGuid& guid) {
    GUID platform;
    std::memcpy(&platform, &guid, sizeof platform);
    return platform;
}

// The module's DirectInput object, reached as the library reaches it.
struct DirectInput {
    Com<IDirectInput8A> object;

    explicit DirectInput(HMODULE module) {
        Factory create = ModuleFactory(module);
        REQUIRE((create != nullptr));
        REQUIRE(create(GetModuleHandleA(nullptr), 0x0800, &IID_IDirectInput8A, object.OutVoid(), nullptr) == DI_OK);
    }

    static BOOL CALLBACK Collect(LPCDIDEVICEINSTANCEA device, LPVOID context) {
        static_cast<std::vector<DIDEVICEINSTANCEA>*>(context)->push_back(*device);
        return DIENUM_CONTINUE;
    }

    std::vector<DIDEVICEINSTANCEA> Devices(DWORD type = DI8DEVCLASS_GAMECTRL, DWORD flags = DIEDFL_ATTACHEDONLY) {
        std::vector<DIDEVICEINSTANCEA> devices;
        CHECK(object->EnumDevices(type, Collect, &devices, flags) == DI_OK);
        return devices;
    }

    // A device on the attached controller with this name, held by `device`.
    void Create(const char* name, Com<IDirectInputDevice8A>& device) {
        for (const DIDEVICEINSTANCEA& listed : Devices()) {
            if (std::strcmp(listed.tszInstanceName, name) != 0) continue;
            REQUIRE(object->CreateDevice(listed.guidInstance, device.Out(), nullptr) == DI_OK);
            return;
        }
        FAIL("no controller named ", name);
    }
};

// The joystick-like layout of the library's own data format, for devices
// driven directly: X, Y, then 16 buttons.
inline const DIDATAFORMAT& GamepadFormat() {
    static DIOBJECTDATAFORMAT objects[18];
    static const DIDATAFORMAT format = [] {
        objects[0] = {&GUID_XAxis, 0, DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_ABSAXIS, 0};
        objects[1] = {&GUID_YAxis, 4, DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_ABSAXIS, 0};
        for (DWORD k = 0; k < 16; ++k)
            objects[2 + k] = {nullptr, 8 + k, DIDFT_OPTIONAL | DIDFT_ANYINSTANCE | DIDFT_BUTTON, 0};
        return DIDATAFORMAT{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_ABSAXIS, 24, 18, objects};
    }();
    return format;
}

// One test's controllers, managers and gamepads, all given back at its end,
// so that every test case starts with no controller attached.
struct Fixture {
    host::Jorvel& api = host::Api();
    HMODULE module = GetModuleHandleA("JorvelVirtualGamepads.dll");
    HINSTANCE instance = GetModuleHandleA(nullptr);
    host::Window window{160, 120, "JorvelVirtualGamepads test"};
    std::vector<int32_t> attached;
    std::vector<JorvelGamepadManager> managers;
    std::vector<JorvelGamepad> gamepads;

    Fixture() {
        REQUIRE(api.module != nullptr);
        REQUIRE(module != nullptr);
        REQUIRE(JorvelVirtualGamepads_GetCount() == 0);
    }
    ~Fixture() {
        for (JorvelGamepad gamepad : gamepads) api.Jorvel_Gamepad_Delete(gamepad);
        for (JorvelGamepadManager manager : managers) api.Jorvel_GamepadManager_Delete(manager);
        for (int32_t index : attached) JorvelVirtualGamepads_Detach(index);
    }
    Fixture(const Fixture&) = delete;
    Fixture& operator=(const Fixture&) = delete;

    int32_t Attach(const char* name, uint32_t buttons, bool polled) {
        const int32_t index = JorvelVirtualGamepads_Attach(name, buttons, polled ? 1 : 0);
        REQUIRE(index >= 0);
        attached.push_back(index);
        return index;
    }

    // A manager over the module: the controllers attached now.
    JorvelGamepadManager List() {
        JorvelGamepadManager manager = api.Jorvel_GamepadManager_New();
        managers.push_back(manager);
        REQUIRE(api.Jorvel_GamepadManager_Initialize(manager, module, instance) == 0);
        return manager;
    }

    JorvelGamepadDeviceInfo Info(JorvelGamepadManager manager, uint32_t index) {
        JorvelGamepadDeviceInfo info;
        api.Jorvel_GamepadManager_GetDeviceInfo(manager, index, &info);
        return info;
    }

    JorvelGamepad NewGamepad() {
        JorvelGamepad gamepad = api.Jorvel_Gamepad_New();
        gamepads.push_back(gamepad);
        return gamepad;
    }

    // A gamepad on record `index` of the manager's list.
    JorvelGamepad Open(JorvelGamepadManager manager, uint32_t index) {
        const JorvelGamepadDeviceInfo info = Info(manager, index);
        JorvelGamepad gamepad = NewGamepad();
        REQUIRE(api.Jorvel_Gamepad_Initialize(gamepad, window.Handle(), manager, &info.instanceGuid) == 0);
        return gamepad;
    }

    JorvelGamepadState Read(JorvelGamepad gamepad) {
        JorvelGamepadState state;
        std::memset(&state, 0x55, sizeof state);
        CHECK(api.Jorvel_Gamepad_GetState(gamepad, &state) == 0);
        return state;
    }
};

}  // namespace pads
