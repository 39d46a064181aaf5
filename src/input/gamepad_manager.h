// The DirectInput 8 object and the game controllers attached when it was made.
#pragma once

#include <cstdint>

#include "JorvelApi.h"
#include "input/device_list.h"
#include "platform/directinput8.h"

namespace jorvel {

class GamepadManager {
public:
    GamepadManager() noexcept = default;
    virtual ~GamepadManager();

    GamepadManager(const GamepadManager&) = delete;
    GamepadManager& operator=(const GamepadManager&) = delete;

    HRESULT Initialize(HMODULE module, HINSTANCE instance) noexcept;
    std::int32_t GetDeviceCount() const noexcept;
    void GetDeviceInfo(std::uint32_t index, JorvelGamepadDeviceInfo* info) const noexcept;

    // Borrowed: adds no reference.
    IDirectInput8A* GetDirectInput() const noexcept { return directInput; }

    // Called by the platform once per attached controller; `context` is the
    // list to append to.
    static BOOL CALLBACK EnumDeviceCallback(LPCDIDEVICEINSTANCEA instance, LPVOID context) noexcept;

private:
    IDirectInput8A* directInput = nullptr;
    DeviceList devices;
};

}  // namespace jorvel
